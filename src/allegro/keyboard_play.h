// Playing a turn from the keyboard: a cursor over the current player's hand
// row and the board, moved by the arrow keys (and by the mouse, which takes
// it to the pointer), with the keys that choose, place and play cards.
#ifndef KEYBOARD_PLAY_H
#define KEYBOARD_PLAY_H

#include <stdint.h>

#include "layout.h"

struct play_cursor {
    int active;    // 1 while a human's turn waits on the screen
    int shown;     // 1 once the keys have moved it: drawn while active (a
                   // player of the mouse alone has the pointer)
    int on_board;  // 1 over a board square, 0 over a card of the hand row
    int x, y;      // the board square (kept while over the hand row)
    int slot;      // the hand slot (kept while over the board)
    int chosen;    // 1 once a card is chosen this turn (a key or a click)
    int by_key;    // 1 when the keys moved it last (kept from turn to turn):
                   // the preview and the tooltip follow the cursor, else
                   // the pointer
};

// What a key asks of the turn.
enum cursor_action {
    ca_nothing,  // not a key of the turn, or nothing to do (at an edge)
    ca_moved,    // the cursor moved or woke
    ca_choose,   // choose hand card `slot` (a board card: go to the board)
    ca_play,     // play action card `slot`
    ca_place,    // place the chosen card on square (x, y)
    ca_drop,     // the chosen card is dropped: back to the hand row
};

// What the turn's keys work on: the board's side, the hand's size, which
// hand cards are action cards and which squares are empty.
struct cursor_shape {
    int nsq;
    int slots;
    const int* action;                   // action[slot]: 1 for an action card
    int (*empty)(int x, int y);          // 1 for an empty square
};

// The cursor as a new turn finds it: over the hand row at the chosen
// slot, nothing chosen yet; the board square is kept from the last turn.
// Whether the keys or the mouse moved it last is kept too.
void cursor_new_turn(play_cursor& c, int slot, int nsq, int slots);

// The meaning of key k (an Allegro scancode) for cursor c: moves it or
// says what the turn must do, and returns that; a key of the cursor shows
// it from then on. While the mouse moved it last (by_key 0), an arrow,
// Tab, Enter or Backspace only wakes it (ca_moved); the number keys act at
// once. The arrows move over the
// board and the hand row and stop at their edges; Down from the board's
// last row goes to the hand row, Up from the hand row to the board's last
// row, each in the same column or the last there is; Tab goes between the two. 1 to 7 choose
// a hand card; Enter chooses or plays the card under the cursor, or places
// the chosen card on the square under it; Backspace drops the chosen card.
// A board card chosen takes the cursor to the board.
cursor_action cursor_key(play_cursor& c, int k, const cursor_shape& s);

// The cursor of the running game.
extern play_cursor cursor;

// The cursor to the square or own hand slot under pixel (px, py), if any.
// Returns 1 when it moved there.
int cursor_to_pixel(play_cursor& c, const screen_layout& l, int seat, int px, int py);

// The pixel the preview and the tooltip follow: the middle of the cell
// under the cursor when the keys moved it last, else the pointer.
void focus_point(int& px, int& py);

// Drawing, within the game screen: the cursor in the current player's
// colour, and its key for the game screen's key.
void draw_play_cursor();
uint64_t play_cursor_key();

#endif
