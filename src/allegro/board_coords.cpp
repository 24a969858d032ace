// The board's coordinates.
#include <allegro.h>
#include <stdio.h>

#include "albgi.h"
#include "board_coords.h"
#include "fonts.h"
#include "frame.h"
#include "layout.h"
#include "screen.h"
#include "vorna.h"

// The largest of the game's fonts whose text `widest` fits in w x h.
static const FONT* fitting_font(const char* widest, int w, int h)
{
    const FONT* fonts[] = {font_bold, font_tiny, font_micro};
    for (const FONT* f : fonts)
        if (text_height(f) <= h && text_length(f, widest) <= w) return f;
    return nullptr;
}

// A label in light grey over a dark shadow, readable on the background
// picture.
static void coord_label(const FONT* f, const char* s, int cx, int y)
{
    textout_centre_ex(buffer, f, s, cx + 1, y + 1, Black, -1);
    textout_centre_ex(buffer, f, s, cx, y, White, -1);
}

// The background picture back under the labels, so that they come out
// the same whatever the back buffer held there.
static void background(int x, int y, int w, int h)
{
    if (vorna_splash) blit(vorna_splash, buffer, x, y, x, y, w, h);
}

void draw_board_coords()
{
    if (!buffer || numsq <= 0) return;
    const screen_layout& l = frame_layout();
    char widest[12], s[12];
    snprintf(widest, sizeof widest, "%i", numsq - 1);
    int board_w = l.board_side * l.cell_w, board_h = l.board_side * l.cell_h;

    // Rows: in the margin left of the board.
    int margin = l.board_left - 2;
    const FONT* f = nullptr;
    if (frame_in_clip(0, l.board_top, l.board_left, board_h) && (f = fitting_font(widest, margin, l.cell_h))) {
        background(0, l.board_top, l.board_left, board_h);
        for (int y = 0; y < l.board_side; y++) {
            snprintf(s, sizeof s, "%i", y);
            int ty = l.board_top + y * l.cell_h + (l.cell_h - text_height(f)) / 2;
            coord_label(f, s, margin / 2, ty);
        }
    }
    // Columns: in the strip under the board, above the hand rows (whose
    // choice star reaches 5 pixels above them); with the hands beside the
    // board, down to the window's edge or the log.
    int strip_top = l.board_top + board_h + 2;
    int strip_h = l.hand_top > strip_top ? l.hand_top - 5 - strip_top : buffer->h - strip_top;
    // Nor into a log under the board.
    if (l.log_top > strip_top && l.log_x < l.board_left + board_w && l.log_top - strip_top < strip_h)
        strip_h = l.log_top - strip_top;
    if (frame_in_clip(l.board_left, strip_top, board_w, strip_h) && (f = fitting_font(widest, l.cell_w, strip_h))) {
        background(l.board_left, strip_top, board_w, text_height(f) + 1);
        for (int x = 0; x < l.board_side; x++) {
            snprintf(s, sizeof s, "%i", x);
            coord_label(f, s, l.board_left + x * l.cell_w + l.cell_w / 2, strip_top);
        }
    }
}
