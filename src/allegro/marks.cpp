// What the last move did, drawn over the game screen.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "layout.h"
#include "marks.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"

move_marks marks = {-1, -1, {}, 0, 0, {}, 0};  // nothing marked yet

void marks_clear(move_marks& m)
{
    memset(&m, 0, sizeof m);
    m.last_x = m.last_y = -1;
}

void take_snapshot(BOARD* b, board_snapshot& s)
{
    memset(&s, 0, sizeof s);
    for (int x = 0; x < numsq && x < MAX_NUMSQ; x++)
        for (int y = 0; y < numsq && y < MAX_NUMSQ; y++) {
            int off;
            spot p = b->get_spot(x, y, off);
            s.t[x][y] = p.t;
            s.w[x][y] = p.w;
        }
    for (int c = 1; c <= numplayers && c <= MAX_PLAYERS; c++)
        s.total[c] = player[c].p + player[c].otr;
}

void mark_changes(const board_snapshot& s, BOARD* b, int x, int y, int now, move_marks& m)
{
    board_snapshot after;
    take_snapshot(b, after);
    memset(m.changed, 0, sizeof m.changed);
    m.nchanged = 0;
    for (int i = 0; i < numsq && i < MAX_NUMSQ; i++)
        for (int j = 0; j < numsq && j < MAX_NUMSQ; j++)
            if (after.t[i][j] != s.t[i][j] || after.w[i][j] != s.w[i][j]) {
                m.changed[i][j] = 1;
                m.nchanged++;
            }
    m.squares_since = now;
    int any = 0;
    for (int c = 0; c <= MAX_PLAYERS; c++) {
        m.delta[c] = after.total[c] - s.total[c];
        if (m.delta[c]) any = 1;
    }
    if (any) m.delta_since = now;
    if (x >= 0 && y >= 0) {
        m.last_x = x;
        m.last_y = y;
    }
}

int square_mark_on(const move_marks& m, int x, int y, int now)
{
    if (x < 0 || y < 0 || x >= MAX_NUMSQ || y >= MAX_NUMSQ || !m.changed[x][y]) return 0;
    int age = now - m.squares_since;
    if (age < 0 || age >= MARK_SQUARES_MS) return 0;
    return (age / MARK_BLINK_MS) % 2 == 0;
}

// A frame two pixels wide inside cell (x, y) of the board, clear of the
// cell's last row and column, which the next cell's fill shares.
static void cell_frame(const screen_layout& l, int x, int y, int colour)
{
    int cx = l.board_left + x * l.cell_w, cy = l.board_top + y * l.cell_h;
    rect(buffer, cx + 1, cy + 1, cx + l.cell_w - 2, cy + l.cell_h - 2, colour);
    rect(buffer, cx + 2, cy + 2, cx + l.cell_w - 3, cy + l.cell_h - 3, colour);
}

void draw_board_marks()
{
    if (!someone_watching() || !buffer || !gameboard) return;
    const screen_layout& l = frame_layout();
    if (l.pic_w <= 0 || l.pic_h <= 0) return;
    int now = ms_count;
    // While the marks blink, every frame is drawn whole; the frame after
    // the last blink shows the board without them.
    int age = now - marks.squares_since;
    if (marks.nchanged && age >= 0 && age < MARK_SQUARES_MS) frame_redraw();
    for (int x = 0; x < numsq && x < MAX_NUMSQ; x++)
        for (int y = 0; y < numsq && y < MAX_NUMSQ; y++)
            if (square_mark_on(marks, x, y, now))
                cell_frame(l, x, y, Yellow);
    if (marks.last_x >= 0 && marks.last_x < numsq && marks.last_y >= 0 && marks.last_y < numsq &&
        !square_mark_on(marks, marks.last_x, marks.last_y, now))
        cell_frame(l, marks.last_x, marks.last_y, White);
}

void draw_score_delta(int c, int x, int y)
{
    if (c < 0 || c > MAX_PLAYERS || marks.delta[c] == 0) return;
    int age = ms_count - marks.delta_since;
    if (age < 0 || age >= MARK_DELTA_MS) return;
    char text[16];
    snprintf(text, sizeof text, "%+d", marks.delta[c]);
    frame_redraw();  // it floats up: drawn anew each frame until it goes
    int rise = age * 6 / MARK_DELTA_MS;  // drifts up a few pixels as it goes
    textout_ex(buffer, font_bold, text, x + 1, y - rise + 1, Black, -1);
    textout_ex(buffer, font_bold, text, x, y - rise, marks.delta[c] > 0 ? White : Yellow, -1);
}
