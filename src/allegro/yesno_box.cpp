// The yes/no box's geometry and drawing.
#include <allegro.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "layout.h"
#include "screen.h"
#include "yesno_box.h"

// Works out the yes/no box from the window's layout and the question's width, tells which answer a
// click means, and paints the box. The same yesno_box has to go to yesno_answer_at and
// draw_yesno_box, so that clicks match the buttons on the screen. Sizes are pixel counts, so the
// last column or row inside is the start plus the size less one.
yesno_box yesno_box_for(const screen_layout& l, int text_w)
{
    yesno_box b;
    b.shadow = l.shadow;
    b.title_h = l.box_title_h;
    b.h = l.box_h;
    // Wide enough for the question with room at both ends, but never wider
    // than the window less its margins.
    int pad = ui_px(l, 8);
    b.w = l.box_w;
    if (text_w + 2 * pad > b.w) b.w = text_w + 2 * pad;
    int most = l.screen_w - 2 * l.margin - b.shadow;
    if (b.w > most) b.w = most;
    b.text_w = b.w - 2 * pad;
    int cx = l.screen_w / 2, cy = l.screen_h / 2;
    b.x = cx - (b.w - 1) / 2;
    b.y = cy - (b.h - 1) / 2;
    b.button_w = l.button_w;
    b.button_h = l.button_h;
    // The two buttons and their gap are centred as one row: with button_w 60 and button_gap 20 the
    // row is 140 wide, so yes starts at cx - 70 and no at cx + 10.
    b.yes_x = cx - (2 * b.button_w + l.button_gap) / 2;
    b.no_x = b.yes_x + b.button_w + l.button_gap;
    b.button_y = b.y + ui_px(l, 70);
    return b;
}

int yesno_answer_at(const yesno_box& b, int px, int py)
{
    int right = b.no_x + b.button_w - 1;
    if (px < b.yes_x || px > right || py < b.button_y || py > b.button_y + b.button_h - 1) return -1;
    // This middle is the cx that yesno_box_for centred the box on.
    return px < b.x + (b.w - 1) / 2 ? 1 : 0;
}

void draw_yesno_box(const yesno_box& b, const char* s, int picked)
{
    const screen_layout& l = frame_layout();
    int x1 = b.x + b.w - 1, y1 = b.y + b.h - 1, sh = b.shadow;
    set_trans_blender(90, 90, 90, 90);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    int shadow = makecol(20, 20, 20);
    // The two strips meet below row y1 without overlapping, so no pixel is darkened twice; the box
    // covers column x1 afterwards.
    rectfill(buffer, x1, b.y + sh, x1 + sh, y1, shadow);
    rectfill(buffer, b.x + sh, y1 + 1, x1 + sh, y1 + sh, shadow);
    solid_mode();

    rectfill(buffer, b.x, b.y, x1, y1, Purple);
    // The question, shortened only where even the widest box cannot hold it.
    char shown[256];
    fit_text(font_bold, s, b.text_w, shown, sizeof shown);
    global_color = White;
    SetTextJustify(1, 0);
    OutTextXY(b.x + (b.w - 1) / 2, b.y + ui_px(l, 5), shown);
    // Painted after the question, so anything of it reaching below the title strip is covered.
    rectfill(buffer, b.x, b.y + b.title_h, x1, y1, BluishPurple);
    int by1 = b.button_y + b.button_h - 1;
    rectfill(buffer, b.yes_x, b.button_y, b.yes_x + b.button_w - 1, by1, LightGray);
    rectfill(buffer, b.no_x, b.button_y, b.no_x + b.button_w - 1, by1, LightGray);
    SetTextJustify(1, 1);
    int ty = b.button_y + (b.button_h - 1) / 2;
    OutTextXY(b.yes_x + (b.button_w - 1) / 2, ty, "yes");
    OutTextXY(b.no_x + (b.button_w - 1) / 2, ty, "no");
    if (picked >= 0) {
        int bx = picked ? b.yes_x : b.no_x;
        int k1 = ui_px(l, 2);
        for (int k = 1; k <= k1; k++)
            rect(buffer, bx - k, b.button_y - k, bx + b.button_w - 1 + k, by1 + k, White);
    }
    int in = ui_px(l, 2);
    rect(buffer, b.x + in, b.y + in, x1 - in, y1 - in, White);
    SetTextJustify(0, 0);
    frame_changed(b.x, b.y, b.w + sh, b.h + sh);
}
