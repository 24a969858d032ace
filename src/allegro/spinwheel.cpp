// The cross card's wheel on the back buffer: a blue square with a dark disc,
// and the red needle that goes round while the spinner draws.
#include <allegro.h>
#include <math.h>

#include "albgi.h"
#include "cross.h"
#include "spinwheel.h"
#include "frame.h"
#include "layout.h"

// The wheel covers (cx - 40, 35) to (cx + 40, 115), both corners included,
// at 640x480; larger in larger windows.
#define WHEEL_R ui(40)
#define WHEEL_CY ui(75)
#define NEEDLE_LEN ui(37)

static BITMAP* under_wheel = nullptr;  // what the wheel covers

static int wheel_cx()
{
    return buffer->w / 2;
}

void needle_end(double ang, int cx, int cy, int& x, int& y)
{
    x = (int)floor(cos(ang) * NEEDLE_LEN + cx + 0.5);
    y = (int)floor(sin(ang) * NEEDLE_LEN + cy + 0.5);
}

void wheel_open()
{
    if (!buffer) return;
    int cx = wheel_cx(), side = 2 * WHEEL_R + 1;
    if (under_wheel) destroy_bitmap(under_wheel);
    under_wheel = create_bitmap(side, side);
    if (under_wheel) blit(buffer, under_wheel, cx - WHEEL_R, WHEEL_CY - WHEEL_R, 0, 0, side, side);
    rectfill(buffer, cx - WHEEL_R, WHEEL_CY - WHEEL_R, cx + WHEEL_R, WHEEL_CY + WHEEL_R, Blue);
    circlefill(buffer, cx, WHEEL_CY, WHEEL_R, DarkGray);
    frame_changed(cx - WHEEL_R, WHEEL_CY - WHEEL_R, side, side);
}

void wheel_needle(double ang, int shown)
{
    if (!buffer) return;
    int cx = wheel_cx(), x, y;
    needle_end(ang, cx, WHEEL_CY, x, y);
    line(buffer, cx, WHEEL_CY, x, y, shown ? LightRed : DarkGray);
    frame_changed(cx - WHEEL_R, WHEEL_CY - WHEEL_R, 2 * WHEEL_R + 1, 2 * WHEEL_R + 1);
}

void wheel_close()
{
    if (!under_wheel) return;
    if (buffer) {
        blit(under_wheel, buffer, 0, 0, wheel_cx() - WHEEL_R, WHEEL_CY - WHEEL_R, under_wheel->w,
             under_wheel->h);
        // The game screen under the wheel may have moved on meanwhile.
        frame_redraw_area(wheel_cx() - WHEEL_R, WHEEL_CY - WHEEL_R, under_wheel->w, under_wheel->h);
    }
    destroy_bitmap(under_wheel);
    under_wheel = nullptr;
}
