// Frames of the game screen: drawing again and copying to the screen only
// what changed. How it works, and what drawing code must do, is told at the
// top of frame.cpp.
#ifndef FRAME_H
#define FRAME_H

#include <stdint.h>

// Keys of what the screen shows (FNV-1a, a word at a time): start from
// KEY_START and mix in every value the picture depends on.
#define KEY_START 14695981039346656037ull
inline uint64_t key_mix(uint64_t h, uint64_t v)
{
    return (h ^ v) * 1099511628211ull;
}

// Something on the game screen changes with time (a blink, a number floating
// up): the next frame draws the whole game screen again. Drawing code calls
// this every time it draws such a thing; once it is no longer drawn, the
// frame after that shows the screen without it.
void frame_redraw();
// As frame_redraw, but the redraw waits for the first frame at or after
// ms_count `when` (a blink that turns over in 300 ms).
void frame_redraw_at(int when);
// The game screen's drawing in this rectangle of the back buffer was painted
// over (with the background, say): the next draw_game_screen draws it again
// there, and the next frame shows it. Called while the game screen is drawn,
// it asks for the area to be drawn again in the next frame (something
// time-based that keeps to that area).
void frame_redraw_area(int x, int y, int w, int h);
// Something other than draw_game_screen drew into the back buffer here (a
// message, a box, the wheel): the next frame shows it. Only the part inside
// the back buffer's clipping rectangle counts.
void frame_changed(int x, int y, int w, int h);
// The screen no longer shows what the last frame showed (the mode changed):
// the next frame copies the whole back buffer.
void frame_reset();

// 1 when the back buffer's clipping rectangle meets the rectangle.
int frame_in_clip(int x, int y, int w, int h);
// 1 when the back buffer's clipping rectangle holds the whole rectangle.
int frame_clip_holds(int x, int y, int w, int h);

// ---------------------------------------------------------------------------
// For the game screen's drawing (draw_game_screen) and the frame step
// (blinkmouse).

struct frame_rect {
    int x, y, w, h;
};

// A square's or card's next animation step, drawn with rectangle `rect`
// of the plan.
struct frame_step {
    const void* who;
    int rect;
};

#define FRAME_MAX_RECTS 64
struct frame_plan {
    int full;  // everything is drawn
    int n;     // else these rectangles
    frame_rect r[FRAME_MAX_RECTS];
    int steps;  // and the steps drawn with them
    frame_step s[FRAME_MAX_RECTS];
};

// Adds a rectangle to draw; too many make the plan full. Returns the
// rectangle's place in the plan (or that of one that holds it already), -1
// once the plan is full.
int frame_plan_add(frame_plan& plan, int x, int y, int w, int h);
// Adds the rectangle outside which the next animation step of `who` (a
// square's or card's look) changes nothing on the screen. The step is then
// taken in the pass that draws that rectangle: see frame_step_pass.
void frame_plan_add_step(frame_plan& plan, const void* who, int x, int y, int w, int h);
// While the game screen is drawn piecewise: 1 when this pass draws the
// rectangle planned for the next step of `who`, 0 when another pass of this
// frame does, -1 when no step of `who` is planned (or everything is drawn
// at once).
int frame_step_pass(const void* who);

// Draws the game screen into the back buffer. `key` stands for everything
// the game screen shows apart from the animation steps: when it differs from
// the last frame's, or a redraw of everything was asked for, draw() runs
// once on the whole back buffer. Otherwise add_due() adds what must be drawn
// (the squares whose animation step is due) to the plan, and draw() runs
// once for each rectangle asked for, with the back buffer clipped to it.
void frame_draw(uint64_t key, void (*add_due)(frame_plan& plan), void (*draw)());

// Copies the parts of the back buffer that changed since the last frame to
// the screen (the whole of it on the first frame, after frame_reset, or when
// the screen or the back buffer is another).
void frame_show();

// 1 when this frame goes the full way: the whole game screen drawn and the
// whole back buffer copied to the screen, as the game did before frames
// were drawn piecewise. Always so with VORNA_FULL_REDRAW=1 in the
// environment; for one frame after frame_full_next().
int frame_full_path();
void frame_full_next();
// Ends a frame (called by the frame step as it finishes).
void frame_done();
// 1 when something time-based asked for a redraw during the last frame or
// this one.
int frame_time_based();

#endif
