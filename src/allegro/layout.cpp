// The game screen's geometry.
#include <allegro.h>

#include "draw.h"
#include "layout.h"
#include "screen.h"

screen_layout layout_for(int screen_w, int screen_h, int pic_w, int pic_h, int nsq, int nplayers,
                         int hand)
{
    screen_layout l;
    l.pic_w = pic_w;
    l.pic_h = pic_h;
    l.cell_w = pic_w + CELL_PAD;
    l.cell_h = pic_h + CELL_PAD;
    l.board_left = left;
    l.board_top = top;
    l.board_side = nsq;
    l.hand_left = player_cards_left;
    // The rows centred on the middle of the space below the board; odd
    // halves round down.
    int board_bottom = top + nsq * l.cell_h;
    l.hand_top = (screen_h - board_bottom) / 2 + board_bottom - (nplayers * l.cell_h) / 2;
    l.hand_slots = hand;
    l.seats = nplayers;
    l.log_x = gamelog_x(screen_w);
    return l;
}

const screen_layout& frame_layout()
{
    // Worked out afresh from what it depends on: a few sums, and never
    // out of date.
    static screen_layout current;
    current = layout_for(buffer ? buffer->w : 0, buffer ? buffer->h : 0, picture_w(), picture_h(),
                         numsq, numplayers, piecesowned);
    return current;
}

int hand_row_top(const screen_layout& l, int seat)
{
    return l.hand_top + (seat - 1) * l.cell_h;
}

int board_square_at(const screen_layout& l, int px, int py, int& x, int& y)
{
    if (px < l.board_left || px >= l.board_left + l.board_side * l.cell_w || py < l.board_top ||
        py >= l.board_top + l.board_side * l.cell_h)
        return 0;
    x = (px - l.board_left) / l.cell_w;
    y = (py - l.board_top) / l.cell_h;
    return 1;
}

int hand_slot_at(const screen_layout& l, int px, int py, int seat, int& slot)
{
    int row = hand_row_top(l, seat);
    if (seat < 1 || seat > l.seats || px < l.hand_left ||
        px >= l.hand_left + l.hand_slots * l.cell_w || py < row || py >= row + l.cell_h)
        return 0;
    slot = (px - l.hand_left) / l.cell_w;
    return 1;
}
