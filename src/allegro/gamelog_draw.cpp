// The game log's column on the screen: the newest lines at the bottom, the
// oldest fading out at the top.
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "graphics.h"
#include "layout.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"

int gamelog_line_level(int i)
{
    if (i <= 24) return 255;
    return 279 - 32 * (i - 24);
}

// Writes a line that is fading out: the text goes onto a scratch bitmap
// and from there translucently onto the back buffer.
static void draw_faded(const char* s, int x, int y, int level)
{
    static BITMAP* scratch = nullptr;
    int h = text_height(font_super_micro);
    if (scratch && (bitmap_color_depth(scratch) != bitmap_color_depth(buffer) || scratch->h != h)) {
        destroy_bitmap(scratch);
        scratch = nullptr;
    }
    int w = frame_layout().log_w;
    if (scratch && scratch->w < w) {
        destroy_bitmap(scratch);
        scratch = nullptr;
    }
    if (!scratch) scratch = create_bitmap_ex(bitmap_color_depth(buffer), w, h);
    if (!scratch) return;
    clear_to_color(scratch, bitmap_mask_color(scratch));
    textout_ex(scratch, font_super_micro, s, 0, 0, White, -1);
    set_trans_blender(0, 0, 0, level);
    draw_trans_sprite(buffer, scratch, x, y);
}

void draw_log(const GAMELOG& log)
{
    if (!someone_watching() || !buffer) return;
    const screen_layout& l = frame_layout();
    int x = l.log_x, top = l.status_h;
    if (vorna_splash) blit(vorna_splash, buffer, x, top, x, top, buffer->w - x, buffer->h - top);
    // A line longer than the column is shown shortened; the log keeps it
    // whole (and echoed it whole).
    int room = l.log_w;
    char shown[SAY_SIZE + 4];
    for (int i = 0; i < GAMELOG_LINES; i++) {
        const char* line = log.glog[i];
        if (!line) continue;
        fit_text(font_super_micro, line, room, shown, sizeof shown);
        int y = l.log_bottom - l.log_line_h * i, level = gamelog_line_level(i);
        if (y < top) break;
        if (level >= 255)
            textout_ex(buffer, font_super_micro, shown, x, y, White, -1);
        else
            draw_faded(shown, x, y, level);
    }
    frame_changed(x, top, buffer->w - x, buffer->h - top);
}
