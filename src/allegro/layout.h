// Where things go on the game screen: one record of the screen's geometry,
// worked out in one place from the screen's size, the pictures and the size
// of the game, and read by everything that draws the game screen or finds
// what a pixel of it shows.
#ifndef LAYOUT_H
#define LAYOUT_H

// A cell (a board square, a card of a hand) is its picture with a 3-pixel
// rim all round.
#define CELL_PAD 6

struct screen_layout {
    int pic_w, pic_h;                       // a card picture
    int cell_w, cell_h;                     // pitch of board cells and hand slots (picture + CELL_PAD)
    int board_left, board_top, board_side;  // top left of the board, squares a side
    int hand_left, hand_top, hand_slots;    // first slot's x, top of seat 1's row, cards a hand
    int seats;                              // hand rows, one a player
    int log_x;                              // left of the log column
};

// The layout of a screen of screen_w x screen_h with card pictures of
// pic_w x pic_h, a board of nsq squares a side and nplayers hand rows of
// `hand` cards: the board under the status line, the hand rows centred in
// the space below it, the log along the right edge.
screen_layout layout_for(int screen_w, int screen_h, int pic_w, int pic_h, int nsq, int nplayers,
                         int hand);

// The layout of the frame being drawn and shown: that of the back buffer,
// the pictures and the game as they stand, so that the drawing, the hit
// tests of clicks, the preview, the marks and the tooltip all read the same
// record.
const screen_layout& frame_layout();

// Top of the hand row of seat (1 .. seats).
int hand_row_top(const screen_layout& l, int seat);

// Board square under pixel (px, py): 1 with its column x and row y, else 0.
int board_square_at(const screen_layout& l, int px, int py, int& x, int& y);

// Slot of seat's hand row under pixel (px, py): 1 with the slot, else 0.
int hand_slot_at(const screen_layout& l, int px, int py, int seat, int& slot);

#endif
