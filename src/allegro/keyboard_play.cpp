// The keyboard cursor of a human's turn.
#include <allegro.h>

#include "albgi.h"
#include "draw.h"
#include "frame.h"
#include "input.h"
#include "keyboard_play.h"
#include "layout.h"
#include "screen.h"
#include "vorna.h"

play_cursor cursor = {0, 0, 0, 0, 0, 0, 0, 0};

static int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void cursor_new_turn(play_cursor& c, int slot, int nsq, int slots)
{
    c.on_board = 0;
    c.slot = clamp(slot, 0, slots > 0 ? slots - 1 : 0);
    c.x = clamp(c.x, 0, nsq > 0 ? nsq - 1 : 0);
    c.y = clamp(c.y, 0, nsq > 0 ? nsq - 1 : 0);
    c.chosen = 0;
}

// Moves the cursor by (dx, dy), from the board to the hand row and back.
static cursor_action cursor_move(play_cursor& c, int dx, int dy, const cursor_shape& s)
{
    play_cursor was = c;
    int last = s.nsq - 1;
    if (c.on_board) {
        if (dy > 0 && c.y == last) {
            c.on_board = 0;
            c.slot = clamp(c.x, 0, s.slots - 1);
        } else {
            c.x = clamp(c.x + dx, 0, last);
            c.y = clamp(c.y + dy, 0, last);
        }
    } else {
        if (dy < 0) {
            c.on_board = 1;
            c.x = clamp(c.slot, 0, last);
            c.y = last;
        } else {
            c.slot = clamp(c.slot + dx, 0, s.slots - 1);
        }
    }
    c.by_key = 1;
    int moved = c.on_board != was.on_board || c.x != was.x || c.y != was.y || c.slot != was.slot;
    return moved ? ca_moved : ca_nothing;
}

// The hand card in slot is chosen: an action card waits under the cursor
// to be played, a board card takes the cursor to the board.
static cursor_action cursor_choose(play_cursor& c, int slot, const cursor_shape& s)
{
    c.slot = slot;
    c.by_key = 1;
    if (s.action && s.action[slot]) {
        c.on_board = 0;
        c.chosen = 0;
    } else {
        c.on_board = 1;
        c.chosen = 1;
    }
    return ca_choose;
}

static cursor_action cursor_meaning(play_cursor& c, int k, const cursor_shape& s);

cursor_action cursor_key(play_cursor& c, int k, const cursor_shape& s)
{
    if (s.nsq <= 0 || s.slots <= 0) return ca_nothing;
    int positional = k == KEY_LEFT || k == KEY_RIGHT || k == KEY_UP || k == KEY_DOWN ||
                     k == KEY_TAB || k == KEY_ENTER || k == KEY_ENTER_PAD || k == KEY_BACKSPACE;
    if (positional && !c.by_key) {
        // After the mouse, the first of these keys only wakes the cursor
        // where the pointer left it: an Enter meant for something else
        // (a dialog that closed) plays nothing.
        c.by_key = 1;
        c.shown = 1;
        return ca_moved;
    }
    cursor_action a = cursor_meaning(c, k, s);
    if (a != ca_nothing || positional) c.shown = 1;
    return a;
}

static cursor_action cursor_meaning(play_cursor& c, int k, const cursor_shape& s)
{
    switch (k) {
        case KEY_LEFT: return cursor_move(c, -1, 0, s);
        case KEY_RIGHT: return cursor_move(c, 1, 0, s);
        case KEY_UP: return cursor_move(c, 0, -1, s);
        case KEY_DOWN: return cursor_move(c, 0, 1, s);
        case KEY_TAB:
            c.on_board = !c.on_board;
            c.by_key = 1;
            return ca_moved;
        case KEY_BACKSPACE:
            if (!c.chosen) return ca_nothing;
            c.chosen = 0;
            c.on_board = 0;
            c.by_key = 1;
            return ca_drop;
        case KEY_ENTER:
        case KEY_ENTER_PAD:
            c.by_key = 1;
            if (!c.on_board) {
                if (s.action && s.action[c.slot]) return ca_play;
                return cursor_choose(c, c.slot, s);
            }
            // On the board: the chosen card goes on an empty square.
            if (!c.chosen || (s.action && s.action[c.slot])) return ca_nothing;
            if (s.empty && !s.empty(c.x, c.y)) return ca_nothing;
            return ca_place;
        default: break;
    }
    if (k >= KEY_1 && k <= KEY_7 && k - KEY_1 < s.slots) return cursor_choose(c, k - KEY_1, s);
    return ca_nothing;
}

int cursor_to_pixel(play_cursor& c, const screen_layout& l, int seat, int px, int py)
{
    int x, y, slot;
    if (board_square_at(l, px, py, x, y)) {
        c.on_board = 1;
        c.x = x;
        c.y = y;
    } else if (hand_slot_at(l, px, py, seat, slot)) {
        c.on_board = 0;
        c.slot = slot;
    } else {
        return 0;
    }
    c.by_key = 0;
    return 1;
}

// Top left of the cell under the cursor.
static void cursor_cell(const screen_layout& l, int& x, int& y)
{
    if (cursor.on_board) {
        x = l.board_left + cursor.x * l.cell_w;
        y = l.board_top + cursor.y * l.cell_h;
    } else {
        x = l.hand_left + cursor.slot * l.cell_w;
        y = hand_row_top(l, cplayer);
    }
}

void focus_point(int& px, int& py)
{
    px = pointer_x();
    py = pointer_y();
    if (!cursor.active || !cursor.by_key) return;
    const screen_layout& l = frame_layout();
    int x, y;
    cursor_cell(l, x, y);
    px = x + l.cell_w / 2;
    py = y + l.cell_h / 2;
}

// One corner of the cursor: an L of arms `len` long and 3 pixels thick in
// colour c, edged in black, with its corner at (x, y) and its arms going
// the way of (dx, dy).
static void cursor_corner(int x, int y, int dx, int dy, int len, int c)
{
    rectfill(buffer, x, y, x + dx * (len + 1), y + dy * 4, Black);
    rectfill(buffer, x, y, x + dx * 4, y + dy * (len + 1), Black);
    rectfill(buffer, x + dx, y + dy, x + dx * len, y + dy * 3, c);
    rectfill(buffer, x + dx, y + dy, x + dx * 3, y + dy * len, c);
}

void draw_play_cursor()
{
    if (!cursor.active || !cursor.shown || !buffer || cplayer < 1 || cplayer > MAX_PLAYERS)
        return;
    const screen_layout& l = frame_layout();
    int x, y;
    cursor_cell(l, x, y);
    // Four corners in the player's colour, edged in black so that they show
    // on a square of any colour, inside the cell (which every drawing of the
    // game screen paints anew); the middle of each side shows the card's
    // colour still.
    int x2 = x + l.cell_w - 1, y2 = y + l.cell_h - 1;
    int len = (l.cell_w < l.cell_h ? l.cell_w : l.cell_h) / 3;
    int c = playerc[cplayer];
    cursor_corner(x, y, 1, 1, len, c);
    cursor_corner(x2, y, -1, 1, len, c);
    cursor_corner(x, y2, 1, -1, len, c);
    cursor_corner(x2, y2, -1, -1, len, c);
}

uint64_t play_cursor_key()
{
    uint64_t h = KEY_START;
    h = key_mix(h, (unsigned)(cursor.active && cursor.shown));
    if (!cursor.active || !cursor.shown) return h;
    h = key_mix(h, (unsigned)cursor.on_board);
    h = key_mix(key_mix(h, (unsigned)cursor.x), (unsigned)cursor.y);
    h = key_mix(h, (unsigned)cursor.slot);
    return key_mix(h, (unsigned)cursor.chosen);
}
