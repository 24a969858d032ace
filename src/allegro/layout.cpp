// The game screen's geometry.
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>

#include "fonts.h"
#include "layout.h"
#include "screen.h"
#include "vorna.h"

const int FONT_SET_NUM[FONT_SETS] = {2, 3, 4, 6, 8};
int font_set = 0;

namespace {

// From a name to the total under it, and from a name to the bottom of the
// total, in the fonts of set `set`.
int name_line_h(int set)
{
    return 12 * FONT_SET_NUM[set] / 2;
}

int name_rows_h(int set)
{
    return name_line_h(set) + 16 * FONT_SET_NUM[set] / 2;
}

// The arrow column for cells of pitch c: as wide as the arrow picture is
// beside a 40-pixel card.
int arrow_for(int c)
{
    int a = c * 32 / 46;
    return a < 12 ? 12 : a;
}

// The fixed sizes the arrangements are worked out with, at the fonts' scale.
struct room {
    int w, h;         // the window
    int nsq, np, hand;
    int status_h;
    int board_left, board_top, name_w, line_h;
    int gap;          // between the board, the hands and the log
    int log_min;      // the log column's narrowest
    int log_line_h;
    int log_foot;     // kept free under the log's newest line
    int log_edge;     // kept free right of the log's lines
    int star;         // where the choice star reaches above the first row
    int coords;       // the board's column numbers under it
    int foot;         // kept free under the board and the hands
    int edge;         // kept free at the window's right edge
    int text_h;       // a name's total reaches this far under the name
};

// One arrangement of the board, the hand rows and the log.
struct fit {
    int cell;         // the largest cell that fits, or less than CELL_MIN
    int name_x;       // the names column's left
    int hand_top;
    int log_x, log_w, log_top, log_h, log_bottom;
};

// The lowest the hand rows' text reaches below the top of the first row.
int rows_bottom(const room& r, int c)
{
    int rows = r.np * c, text = (r.np - 1) * c + r.line_h + r.text_h;
    return rows > text ? rows : text;
}

int smallest(int a, int b)
{
    return a < b ? a : b;
}

// The largest cell whose row of `cards` cards and arrow fits in room_w.
int row_fits(int room_w, int cards)
{
    int c = room_w * 46 / (cards * 46 + 32);
    while (c > 0 && cards * c + arrow_for(c) > room_w) c--;
    return c;
}

// The log along the right edge from the status line down, left of it
// everything else, whose right edge is `right`.
void log_column(const room& r, int right, fit& f)
{
    f.log_x = right + r.gap;
    if (f.log_x > r.w - r.log_min) f.log_x = r.w - r.log_min;
    f.log_w = r.w - f.log_x - r.log_edge;
    f.log_top = r.status_h;
    f.log_h = r.h - r.status_h;
    f.log_bottom = r.h - r.log_foot;
}

// The hand rows centred in the space below the board and its column
// numbers; odd halves round down.
int rows_under_board(const room& r, int c)
{
    int board_bottom = r.board_top + r.nsq * c + r.coords + r.star;
    int top = (r.h - r.foot - board_bottom) / 2 + board_bottom - r.np * c / 2;
    return top < board_bottom ? board_bottom : top;
}

// The hand rows below the board, the log along the right edge.
fit below(const room& r)
{
    int room_w = r.w - r.log_min - r.gap;
    int c = smallest((room_w - r.board_left) / r.nsq, row_fits(room_w - r.name_w, r.hand));
    c = smallest(c, (r.h - r.board_top - r.coords - r.star - r.foot) / (r.nsq + r.np));
    if (c < CELL_MIN) c = CELL_MIN;
    fit f;
    f.cell = c;
    f.name_x = 0;
    f.hand_top = rows_under_board(r, c);
    int board_right = r.board_left + r.nsq * c, hands_right = r.name_w + r.hand * c + arrow_for(c);
    log_column(r, board_right > hands_right ? board_right : hands_right, f);
    return f;
}

// The hand rows below the board across the window, the log right of the
// board above them: for small boards and long hands.
fit below_log_by_board(const room& r)
{
    int c = smallest((r.w - r.edge - r.log_min - r.gap - r.board_left) / r.nsq,
                     row_fits(r.w - r.edge - r.name_w, r.hand));
    c = smallest(c, (r.h - r.board_top - r.coords - r.star - r.foot) / (r.nsq + r.np));
    fit f;
    f.hand_top = f.log_h = 0;
    // The log's fewest lines beside the board, over the first row's star.
    for (; c > 0; c--) {
        f.hand_top = rows_under_board(r, c);
        f.log_h = f.hand_top - r.star - r.gap - r.status_h;
        if (f.log_h >= LOG_MIN_LINES * r.log_line_h) break;
    }
    f.cell = c;
    f.name_x = 0;
    f.log_x = r.board_left + r.nsq * c + r.gap;
    f.log_w = r.w - f.log_x - r.log_edge;
    f.log_top = r.status_h;
    f.log_bottom = f.log_top + f.log_h - r.log_line_h;
    return f;
}

// The hand rows right of the board and centred on its height, the log along
// the right edge.
fit beside(const room& r)
{
    int c = row_fits(r.w - r.log_min - r.gap - r.board_left - r.gap - r.name_w, r.nsq + r.hand);
    c = smallest(c, (r.h - r.board_top - r.foot) / r.nsq);
    c = smallest(c, (r.h - r.board_top - r.foot - r.star) / r.np);
    fit f;
    f.cell = c;
    f.name_x = r.board_left + r.nsq * c + r.gap;
    f.hand_top = r.board_top + (r.nsq * c - r.np * c) / 2;
    if (f.hand_top < r.board_top + r.star) f.hand_top = r.board_top + r.star;
    log_column(r, f.name_x + r.name_w + r.hand * c + arrow_for(c), f);
    return f;
}

// The hand rows right of the board at its top, the log under them or under
// the board: on wide windows the board then takes the window's height that
// the log column's width would have cost it.
fit beside_log_under(const room& r, int under_board)
{
    int c = row_fits(r.w - r.edge - r.board_left - r.gap - r.name_w, r.nsq + r.hand);
    c = smallest(c, (r.h - r.board_top - r.foot) / r.nsq);
    fit f;
    f.hand_top = r.board_top + r.star;
    f.log_bottom = r.h - r.foot - r.log_line_h;
    // Room for the hand rows, and for the log's fewest lines as wide as the
    // log column.
    for (; c > 0; c--) {
        f.name_x = r.board_left + r.nsq * c + r.gap;
        if (under_board) {
            f.log_x = r.board_left;
            f.log_w = r.nsq * c - r.log_edge;
            f.log_top = r.board_top + r.nsq * c + r.coords + r.gap;
        } else {
            f.log_x = f.name_x;
            f.log_w = r.w - f.log_x - r.log_edge;
            f.log_top = f.hand_top + rows_bottom(r, c) + r.gap;
        }
        if (f.hand_top + rows_bottom(r, c) <= r.h - r.foot && f.log_w >= r.log_min - r.log_edge &&
            f.log_top + (LOG_MIN_LINES - 1) * r.log_line_h <= f.log_bottom)
            break;
    }
    f.cell = c;
    f.log_h = r.h - f.log_top;
    return f;
}

// Windows of 640x480 and less: the board at (20, 20) under a 20-pixel
// status line, the names in the 90 pixels left of the hands below it, the
// log in the 190 pixels along the right edge; cells of 46 pixels (40-pixel
// pictures), smaller when the game does not fit.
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
    int c = 46;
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
    l.log_line_h = ui_px(l, 12);
    if (screen_w <= 640 && screen_h <= 480) {
        small_window(l, screen_w, screen_h, nsq, nplayers, hand);
        l.log_top = l.status_h;
        l.log_h = screen_h - l.status_h;
        l.log_bottom = screen_h - 60;
        l.log_w = screen_w - l.log_x - 2;
    } else {
        // Larger windows: everything at the fonts' scale, a strip for the
        // board's coordinates above it and left of it, and the cells as
        // large as fit with the hands below the board or beside it and the
        // log along the right edge or in the room they leave.
        l.status_h = ui_px(l, 20);
        l.coord_margin = ui_px(l, 16);
        l.board_left = ui_px(l, 20);
        l.board_top = l.status_h + l.coord_margin;
        l.name_w = ui_px(l, 130);
        l.line_h = ui_px(l, 12);
        room r;
        r.w = screen_w;
        r.h = screen_h;
        r.nsq = nsq;
        r.np = nplayers;
        r.hand = hand;
        r.status_h = l.status_h;
        r.board_left = l.board_left;
        r.board_top = l.board_top;
        r.name_w = l.name_w;
        r.line_h = l.line_h;
        r.gap = ui_px(l, 10);
        r.log_min = ui_px(l, 190);
        r.log_line_h = l.log_line_h;
        r.log_foot = ui_px(l, 60);
        r.log_edge = ui_px(l, 2);
        r.star = ui_px(l, 8);
        r.coords = ui_px(l, 18);
        r.foot = ui_px(l, 20);
        r.edge = ui_px(l, 4);
        r.text_h = ui_px(l, 16);
        // The first of the largest cells, the log column preferred.
        const fit tries[] = {below(r), beside(r), below_log_by_board(r), beside_log_under(r, 0),
                             beside_log_under(r, 1)};
        const int beside_board[] = {0, 1, 0, 1, 1};
        int best = 0;
        for (int i = 1; i < 5; i++)
            if (tries[i].cell > tries[best].cell) best = i;
        const fit& f = tries[best];
        l.hands_beside = beside_board[best];
        l.cell_w = l.cell_h = f.cell;
        l.name_x = f.name_x;
        l.hand_top = f.hand_top;
        l.log_x = f.log_x;
        l.log_w = f.log_w;
        l.log_top = f.log_top;
        l.log_h = f.log_h;
        l.log_bottom = f.log_bottom;
    }
    // A name and the total under it fit in their row: where the rows are
    // too close for the fonts of the window, they take a smaller set, so
    // that a total never runs into the next player's name.
    l.name_font_set = l.font_set;
    while (l.name_font_set > 0 && name_rows_h(l.name_font_set) > l.cell_h) l.name_font_set--;
    l.line_h = name_line_h(l.name_font_set);
    l.pic_w = l.pic_h = l.cell_w - CELL_PAD;
    l.hand_left = l.name_x + l.name_w;
    l.arrow_w = arrow_for(l.cell_w);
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

// With VORNA_LAYOUT_TRACE set, every layout the game works out is told on
// standard output, where the scripts that look at the screen read it.
static void trace_layout(const screen_layout& l)
{
    static int on = -1;
    if (on < 0) {
        const char* s = getenv("VORNA_LAYOUT_TRACE");
        on = s && s[0] && s[0] != '0';
    }
    if (!on) return;
    const char* log = "along the right edge";
    if (l.log_top > l.status_h)
        log = l.log_x == l.board_left ? "under the board" : "under the hands";
    else if (l.log_top + l.log_h < l.screen_h)
        log = "beside the board";
    printf("layout: %ix%i, board %i, %i players, hands of %i: cells of %i pixels, board at %i,%i, "
           "hands %s from %i,%i, log %s from %i,%i\n",
           l.screen_w, l.screen_h, l.board_side, l.seats, l.hand_slots, l.cell_w, l.board_left, l.board_top,
           l.hands_beside ? "beside the board" : "below the board", l.hand_left, l.hand_top, log, l.log_x,
           l.log_top);
    fflush(stdout);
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
        trace_layout(current);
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
