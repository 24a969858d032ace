// The game screen's geometry.
#include <allegro.h>

#include "fonts.h"
#include "layout.h"
#include "screen.h"
#include "vorna.h"

const int FONT_SET_NUM[FONT_SETS] = {2, 3, 4, 6, 8};
int font_set = 0;

namespace {

// The arrow column for cells of pitch c: as wide as the arrow picture is
// beside a 40-pixel card.
int arrow_for(int c)
{
    int a = c * 32 / 46;
    return a < 12 ? 12 : a;
}

struct fit {
    int cell;         // the largest cell that fits, or less than CELL_MIN
    int name_x;       // the names column's left
    int hand_top;
    int right;        // right edge of the board and the hands, arrow included
};

// The hand rows below the board.
fit below(const screen_layout& l, int w, int h, int nsq, int np, int hand, int gap, int log_min)
{
    int star = ui_px(l, 8), foot = ui_px(l, 20);
    int room_w = w - log_min - gap;
    int c = (room_w - l.board_left) / nsq;
    int c2 = (room_w - l.name_w) * 46 / (hand * 46 + 32);
    int c3 = (h - l.board_top - star - foot) / (nsq + np);
    if (c2 < c) c = c2;
    if (c3 < c) c = c3;
    while (c > CELL_MIN && l.name_w + hand * c + arrow_for(c) > room_w) c--;
    if (c < CELL_MIN) c = CELL_MIN;
    fit f;
    f.cell = c;
    f.name_x = 0;
    // The rows centred in the space below the board; odd halves round down.
    int board_bottom = l.board_top + nsq * c + star;
    f.hand_top = (h - foot - board_bottom) / 2 + board_bottom - np * c / 2;
    if (f.hand_top < board_bottom) f.hand_top = board_bottom;
    int board_right = l.board_left + nsq * c, hands_right = l.name_w + hand * c + arrow_for(c);
    f.right = board_right > hands_right ? board_right : hands_right;
    return f;
}

// The hand rows right of the board, centred on its height.
fit beside(const screen_layout& l, int w, int h, int nsq, int np, int hand, int gap, int log_min)
{
    int star = ui_px(l, 8), foot = ui_px(l, 20);
    int room_w = w - log_min - gap - l.board_left - gap - l.name_w;
    int c = room_w * 46 / ((nsq + hand) * 46 + 32);
    int c2 = (h - l.board_top - foot) / nsq;
    int c3 = (h - l.board_top - foot - star) / np;
    if (c2 < c) c = c2;
    if (c3 < c) c = c3;
    while (c > 0 && (nsq + hand) * c + arrow_for(c) > room_w) c--;
    fit f;
    f.cell = c;
    f.name_x = l.board_left + nsq * c + gap;
    int rows = np * c;
    f.hand_top = l.board_top + (nsq * c - rows) / 2;
    if (f.hand_top < l.board_top + star) f.hand_top = l.board_top + star;
    f.right = f.name_x + l.name_w + hand * c + arrow_for(c);
    return f;
}

// Windows of the smallest font set (up to 960x720): the board at (20, 20)
// under a 20-pixel status line, the names in the 90 pixels left of the
// hands below it, the log in the 190 pixels along the right edge; cells of
// 46 pixels (40-pixel pictures) at 640x480, smaller when the game does not
// fit, larger as the window grows past 640x480.
void small_window(screen_layout& l, int w, int h, int nsq, int np, int hand)
{
    l.status_h = 20;
    l.coord_margin = 20;
    l.board_left = 20;
    l.board_top = 20;
    l.name_x = 0;
    l.name_w = 90;
    l.line_h = 12;
    int avail_w = w - 190 - 2 * 20;
    int c = 46 * w / 640;
    if (46 * h / 480 < c) c = 46 * h / 480;
    if (c < 46) c = 46;
    int r0 = avail_w / nsq, r1 = avail_w * 46 / (90 + hand * 46 + 32), r2 = (h - 80) / (nsq + np);
    if (r0 < c) c = r0;
    if (r1 < c) c = r1;
    if (r2 < c) c = r2;
    if (c < CELL_MIN) c = CELL_MIN;
    l.cell_w = l.cell_h = c;
    // The rows centred on the middle of the space below the board; odd
    // halves round down.
    int board_bottom = l.board_top + nsq * c;
    l.hand_top = (h - board_bottom) / 2 + board_bottom - np * c / 2;
    l.hands_beside = 0;
    l.log_x = w - 190;
}

}  // namespace

screen_layout layout_for(int screen_w, int screen_h, int nsq, int nplayers, int hand)
{
    screen_layout l;
    if (nsq < 1) nsq = 1;
    if (nplayers < 1) nplayers = 1;
    if (hand < 1) hand = 1;
    l.screen_w = screen_w;
    l.screen_h = screen_h;
    // The fonts' size: the largest set no larger than the window's size
    // against 640x480, either way.
    int s2w = screen_w * 2 / 640, s2h = screen_h * 2 / 480;
    int s2 = s2w < s2h ? s2w : s2h;
    l.font_set = 0;
    for (int i = 1; i < FONT_SETS; i++)
        if (FONT_SET_NUM[i] <= s2) l.font_set = i;
    l.ui2 = FONT_SET_NUM[l.font_set];

    l.board_side = nsq;
    l.hand_slots = hand;
    l.seats = nplayers;
    int gap = ui_px(l, 10), log_min = ui_px(l, 190);
    if (l.font_set == 0) {
        small_window(l, screen_w, screen_h, nsq, nplayers, hand);
    } else {
        // Larger windows: everything at the fonts' scale, a strip for the
        // board's coordinates above it and left of it, and the cells as
        // large as fit with the hands below the board or beside it.
        l.status_h = ui_px(l, 20);
        l.coord_margin = ui_px(l, 16);
        l.board_left = ui_px(l, 20);
        l.board_top = l.status_h + l.coord_margin;
        l.name_w = ui_px(l, 130);
        l.line_h = ui_px(l, 12);
        fit a = below(l, screen_w, screen_h, nsq, nplayers, hand, gap, log_min);
        fit b = beside(l, screen_w, screen_h, nsq, nplayers, hand, gap, log_min);
        l.hands_beside = b.cell > a.cell;
        const fit& f = l.hands_beside ? b : a;
        l.cell_w = l.cell_h = f.cell;
        l.name_x = f.name_x;
        l.hand_top = f.hand_top;
        // The log takes what is left on the right, at least its own width.
        l.log_x = f.right + gap;
        if (l.log_x > screen_w - log_min) l.log_x = screen_w - log_min;
    }
    l.pic_w = l.pic_h = l.cell_w - CELL_PAD;
    l.hand_left = l.name_x + l.name_w;
    l.arrow_w = arrow_for(l.cell_w);
    l.log_w = screen_w - l.log_x - ui_px(l, 2);
    l.log_line_h = ui_px(l, 12);
    l.log_bottom = screen_h - ui_px(l, 60);
    l.margin = ui_px(l, 8);
    l.box_w = ui_px(l, 280) + 1;
    l.box_h = ui_px(l, 100) + 1;
    l.box_title_h = ui_px(l, 20);
    l.button_w = ui_px(l, 78) + 1;
    l.button_h = ui_px(l, 15) + 1;
    l.button_gap = ui_px(l, 4) - 1;
    l.shadow = ui_px(l, 6);
    l.panel_w = ui_px(l, 340);
    l.panel_title_h = ui_px(l, 24);
    l.panel_row_h = ui_px(l, 18);
    return l;
}

const screen_layout& frame_layout()
{
    // Worked out again only when what it depends on changes.
    static screen_layout current;
    static int have = 0, w = -1, h = -1, n = -1, p = -1, c = -1;
    int bw = buffer ? buffer->w : 640, bh = buffer ? buffer->h : 480;
    if (!have || bw != w || bh != h || numsq != n || numplayers != p || piecesowned != c) {
        current = layout_for(bw, bh, numsq, numplayers, piecesowned);
        have = 1;
        w = bw;
        h = bh;
        n = numsq;
        p = numplayers;
        c = piecesowned;
    }
    // The text is written in the fonts this layout chose.
    font_set = current.font_set;
    return current;
}

int ui(int v)
{
    return ui_px(frame_layout(), v);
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
