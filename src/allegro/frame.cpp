// Frames of the game screen: drawing again and copying to the screen only
// what changed.
//
// The game waits by showing frames, about a hundred a second: the wait loop
// draws the game screen into the back buffer (draw_game_screen) and calls
// the frame step (blinkmouse), which shows the back buffer. Nearly always
// almost nothing has changed since the last frame, so:
//
// - draw_game_screen hands frame_draw a key of everything the game screen
//   shows apart from the animation steps (the cards, owners, scores, hands,
//   whose turn it is, the log). While the key stays the same, only the
//   squares and cards whose animation step (or sound cue) is due are drawn,
//   each by drawing the whole game screen with the back buffer clipped to
//   its cell: the drawing code does not change, pixels outside the clip are
//   left alone, and those inside come out exactly as a full drawing would
//   make them. Drawing code may skip cheaply what lies outside the clip
//   (frame_in_clip). When the key changes, everything is drawn once.
//   A step whose pictures differ only in part is planned with the rectangle
//   around that part (frame_plan_add_step): the step is taken in the pass
//   that draws that rectangle, and nothing else of its cell is drawn.
// - The frame step compares the parts of the back buffer that may have
//   changed with a copy of what the screen shows, in tiles, and copies only
//   the tiles that differ to the screen.
// - The pointer stays on the screen, where the library saves and restores
//   the area under it as it moves; it is drawn again only when its colour
//   changes with the turn.
//
// What drawing code must do:
// - Anything that changes with time and is not an animation step of a
//   square or card (a blink, a number floating up, a pulsing band) calls
//   frame_redraw() whenever it draws it, or frame_redraw_at(ms) when it
//   knows when it next changes. That is all: the next frame (or the one at
//   that time) draws everything again. Something that stays long on the
//   screen and keeps to a known area (a pulsing band) calls
//   frame_redraw_area(x, y, w, h) instead: only that area is drawn again.
// - Anything else the game screen comes to show while the game waits (a
//   tooltip that follows the pointer, a preview of the chosen card) goes
//   into the key: game_screen_key() in draw.cpp mixes in what it depends on
//   (the square under the pointer, say). The key is worked out every frame,
//   the drawing only runs when something changed.
// - What the game screen draws must come out the same whatever the back
//   buffer held there before: something translucent goes over a background
//   restored first (as the log's fading lines do).
// - Code that draws into the back buffer outside draw_game_screen says
//   where: frame_changed() for what it drew on top (a message, a box),
//   frame_redraw_area() where it painted over the game screen's drawing and
//   wants it back (a background patch, an area it restored).
//
// VORNA_FULL_REDRAW=1 in the environment makes every frame go the full way:
// the whole game screen drawn and the whole back buffer copied to the
// screen, as the game did before. VORNA_FRAME_CHECK compares the two ways
// (see pointer.cpp).
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "frame.h"
#include "input.h"
#include "screen.h"
#include "vorna.h"

// Tiles of the comparison with the screen.
static const int TILE_W = 32, TILE_H = 16;
// Frames further apart than this (ms) had something else in between (a
// dialog, the intro) that may have drawn on the screen.
static const int FRAME_GAP_MS = 100;

// Which way frames go.
static int full_env = -1;  // VORNA_FULL_REDRAW, read once
static int full_now = 0, full_next = 0;

// What the next drawing must do.
static int redraw_all = 1;
static int redraw_timed = 0, redraw_when = 0;
static frame_plan pending = {};
static int time_based_now = 0, time_based_prev = 0;

// What the last drawing drew.
static int have_key = 0;
static uint64_t last_key = 0;
static BITMAP* last_buffer = nullptr;
static int last_w = 0, last_h = 0, last_depth = 0;

// The drawing in progress, and the rectangle of it being drawn.
static const frame_plan* drawing = nullptr;
static int drawing_rect = -1;

// What the next frame step must compare and copy; and what was drawn anew
// in a part of the game screen, to be copied without comparing.
static std::vector<frame_rect> to_show;
static std::vector<frame_rect> to_show_anew;
static int show_all = 0;

// What the screen shows, without the pointer; except in the tiles marked
// stale, where the screen was given what was drawn anew without `shown`
// taking it too (which spares reading and writing it for each animation
// step). Comparing takes a stale tile as changed.
static BITMAP* shown = nullptr;
static BITMAP* shown_screen = nullptr;
static int shown_w = 0, shown_h = 0;
static std::vector<unsigned char> stale;
static int stale_cols = 0;
static int reset = 1;
static int last_show_ms = 0;

static void show_add(int x, int y, int w, int h)
{
    if (show_all || w <= 0 || h <= 0) return;
    if (to_show.size() >= 256) {
        show_all = 1;
        to_show.clear();
        return;
    }
    to_show.push_back({x, y, w, h});
}

// A part of the game screen drawn anew: it goes to the screen whole.
static void show_add_anew(int x, int y, int w, int h)
{
    if (show_all || w <= 0 || h <= 0) return;
    if (to_show_anew.size() >= 256) {
        show_all = 1;
        to_show.clear();
        to_show_anew.clear();
        return;
    }
    to_show_anew.push_back({x, y, w, h});
}

int frame_plan_add(frame_plan& plan, int x, int y, int w, int h)
{
    if (plan.full || w <= 0 || h <= 0) return -1;
    for (int i = 0; i < plan.n; i++) {
        const frame_rect& r = plan.r[i];
        if (x >= r.x && y >= r.y && x + w <= r.x + r.w && y + h <= r.y + r.h) return i;
    }
    if (plan.n >= FRAME_MAX_RECTS) {
        plan.full = 1;
        return -1;
    }
    plan.r[plan.n] = {x, y, w, h};
    return plan.n++;
}

void frame_plan_add_step(frame_plan& plan, const void* who, int x, int y, int w, int h)
{
    int i = frame_plan_add(plan, x, y, w, h);
    if (i >= 0 && plan.steps < FRAME_MAX_RECTS) plan.s[plan.steps++] = {who, i};
}

void frame_redraw()
{
    redraw_all = 1;
    time_based_now = 1;
}

void frame_redraw_at(int when)
{
    if (!redraw_timed || when - redraw_when < 0) redraw_when = when;
    redraw_timed = 1;
    time_based_now = 1;
}

void frame_redraw_area(int x, int y, int w, int h)
{
    // Asked for while the game screen is drawn, it is for the next frame and
    // time-based; else the back buffer changed there already.
    if (drawing)
        time_based_now = 1;
    else
        show_add(x, y, w, h);
    frame_plan_add(pending, x, y, w, h);
}

void frame_changed(int x, int y, int w, int h)
{
    // While the game screen is drawn, the rectangle being drawn is shown whole.
    if (drawing || !buffer) return;
    int x1 = x > buffer->cl ? x : buffer->cl, y1 = y > buffer->ct ? y : buffer->ct;
    int x2 = x + w < buffer->cr ? x + w : buffer->cr, y2 = y + h < buffer->cb ? y + h : buffer->cb;
    show_add(x1, y1, x2 - x1, y2 - y1);
}

void frame_reset()
{
    reset = 1;
    redraw_all = 1;
}

int frame_in_clip(int x, int y, int w, int h)
{
    if (!buffer) return 0;
    return x < buffer->cr && x + w > buffer->cl && y < buffer->cb && y + h > buffer->ct;
}

int frame_clip_holds(int x, int y, int w, int h)
{
    if (!buffer) return 0;
    return x >= buffer->cl && y >= buffer->ct && x + w <= buffer->cr && y + h <= buffer->cb;
}

int frame_step_pass(const void* who)
{
    if (!drawing || drawing->full || drawing_rect < 0) return -1;
    for (int i = 0; i < drawing->steps; i++)
        if (drawing->s[i].who == who) return drawing->s[i].rect == drawing_rect ? 1 : 0;
    return -1;
}

int frame_full_path()
{
    if (full_env < 0) {
        const char* s = getenv("VORNA_FULL_REDRAW");
        full_env = s && s[0] && strcmp(s, "0") != 0;
    }
    return full_env || full_now;
}

void frame_full_next()
{
    full_next = 1;
}

void frame_done()
{
    // After a frame the full way, the screen's pointer and what lies under
    // it are the old frame step's: the next frame copies everything anew.
    if (full_now) reset = 1;
    full_now = full_next;
    full_next = 0;
    time_based_prev = time_based_now;
    time_based_now = 0;
}

int frame_time_based()
{
    return time_based_now || time_based_prev;
}

void frame_draw(uint64_t key, void (*add_due)(frame_plan& plan), void (*draw)())
{
    if (!buffer) return;
    frame_plan plan;
    plan.full = 0;
    plan.n = 0;
    plan.steps = 0;
    int depth = bitmap_color_depth(buffer);
    if (buffer != last_buffer || buffer->w != last_w || buffer->h != last_h ||
        depth != last_depth || !have_key || key != last_key || redraw_all ||
        frame_full_path())
        plan.full = 1;
    if (redraw_timed && ms_count - redraw_when >= 0) {
        plan.full = 1;
        redraw_timed = 0;
    }
    if (!plan.full) {
        for (int i = 0; i < pending.n; i++)
            frame_plan_add(plan, pending.r[i].x, pending.r[i].y, pending.r[i].w, pending.r[i].h);
        if (pending.full) plan.full = 1;
        if (!plan.full && add_due) add_due(plan);
    }
    pending.full = 0;
    pending.n = 0;
    redraw_all = 0;
    have_key = 1;
    last_key = key;
    last_buffer = buffer;
    last_w = buffer->w;
    last_h = buffer->h;
    last_depth = depth;

    int cl, ct, cr, cb;
    get_clip_rect(buffer, &cl, &ct, &cr, &cb);
    drawing = &plan;
    if (plan.full) {
        draw();
        show_all = 1;
        to_show.clear();
        to_show_anew.clear();
    } else {
        for (int i = 0; i < plan.n; i++) {
            const frame_rect& r = plan.r[i];
            set_clip_rect(buffer, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
            drawing_rect = i;
            draw();
            show_add_anew(r.x, r.y, r.w, r.h);
        }
    }
    drawing = nullptr;
    drawing_rect = -1;
    set_clip_rect(buffer, cl, ct, cr, cb);
}

// ---------------------------------------------------------------------------
// Showing.

static int bytes_per_pixel(BITMAP* b)
{
    return (bitmap_color_depth(b) + 7) / 8;
}

// The stale marks of the tiles from (x0, y0) to (x1, y1) of the back
// buffer set to `to`.
static void mark_stale(int x0, int y0, int x1, int y1, unsigned char to)
{
    for (int ty = y0 / TILE_H; ty <= (y1 - 1) / TILE_H; ty++)
        for (int tx = x0 / TILE_W; tx <= (x1 - 1) / TILE_W; tx++) stale[(size_t)ty * stale_cols + tx] = to;
}

// A run of whole tiles that differ: taken into `shown`, to be copied to the
// screen.
static void take_run(int x, int y, int w, int h, std::vector<frame_rect>& out)
{
    blit(buffer, shown, x, y, x, y, w, h);
    mark_stale(x, y, x + w, y + h, 0);
    // A run just under one of the row of tiles above, as wide, goes up with
    // it in one copy: a changed card is one copy to the screen, not one a
    // row of tiles.
    size_t from = out.size() > 64 ? out.size() - 64 : 0;  // the last few runs only
    for (size_t i = out.size(); i-- > from;) {
        frame_rect& r = out[i];
        if (r.x == x && r.w == w && r.y + r.h == y) {
            r.h += h;
            return;
        }
    }
    out.push_back({x, y, w, h});
}

// Compares the tiles that (x, y, w, h) of the back buffer meets with what is
// shown, and takes the runs of differing tiles along each row of tiles. A
// stale tile differs.
//
// A row of pixels is compared whole first: most rows are as shown. In a row
// that differs, the tiles are compared from the left and from the right up
// to the first that differs, and everything between those two is taken as
// changed too (finding the few tiles in between that did not change costs
// more than copying them).
static void compare_area(int x, int y, int w, int h, std::vector<frame_rect>& out)
{
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int x1 = x + w > buffer->w ? buffer->w : x + w, y1 = y + h > buffer->h ? buffer->h : y + h;
    if (x0 >= x1 || y0 >= y1) return;
    // Whole tiles (but for the back buffer's edges).
    x0 = x0 / TILE_W * TILE_W;
    y0 = y0 / TILE_H * TILE_H;
    x1 = (x1 + TILE_W - 1) / TILE_W * TILE_W;
    y1 = (y1 + TILE_H - 1) / TILE_H * TILE_H;
    if (x1 > buffer->w) x1 = buffer->w;
    if (y1 > buffer->h) y1 = buffer->h;
    int bpp = bytes_per_pixel(buffer);
    int first = x0 / TILE_W, tiles = (x1 - 1) / TILE_W - first + 1;
    auto tile_x = [&](int i) {
        int tx = (first + i) * TILE_W;
        return tx > x1 ? x1 : tx;
    };
    auto tile_differs = [&](int r, int i) {
        int a = tile_x(i), b = tile_x(i + 1);
        return memcmp(buffer->line[r] + a * bpp, shown->line[r] + a * bpp, (b - a) * bpp) != 0;
    };
    static std::vector<char> changed;
    changed.resize(tiles);
    size_t span = (size_t)(x1 - x0) * bpp;
    for (int ty = y0; ty < y1; ty += TILE_H) {
        int ty1 = ty + TILE_H > y1 ? y1 : ty + TILE_H;
        const unsigned char* st = &stale[(size_t)(ty / TILE_H) * stale_cols + first];
        int any = 0;
        for (int i = 0; i < tiles; i++) any |= changed[i] = st[i];
        for (int r = ty; r < ty1; r++) {
            if (memcmp(buffer->line[r] + x0 * bpp, shown->line[r] + x0 * bpp, span) == 0) continue;
            int left = 0, right = tiles - 1;
            while (left < right && !tile_differs(r, left)) left++;
            while (right > left && !tile_differs(r, right)) right--;
            for (int i = left; i <= right; i++) changed[i] = 1;
            any = 1;
        }
        for (int i = 0; any && i < tiles;) {
            if (!changed[i]) {
                i++;
                continue;
            }
            int j = i;
            while (j < tiles && changed[j]) j++;
            take_run(tile_x(i), ty, tile_x(j) - tile_x(i), ty1 - ty, out);
            i = j;
        }
    }
}

void frame_show()
{
    if (!buffer || !screen) return;
    int now = ms_count;
    if (now - last_show_ms > FRAME_GAP_MS || now - last_show_ms < 0) reset = 1;
    last_show_ms = now;

    int depth = bitmap_color_depth(buffer);
    if (!shown || shown->w != buffer->w || shown->h != buffer->h ||
        bitmap_color_depth(shown) != depth) {
        if (shown) destroy_bitmap(shown);
        shown = create_bitmap_ex(depth, buffer->w, buffer->h);
        stale_cols = (buffer->w + TILE_W - 1) / TILE_W;
        stale.assign((size_t)stale_cols * ((buffer->h + TILE_H - 1) / TILE_H), 0);
        reset = 1;
    }
    if (screen != shown_screen || SCREEN_W != shown_w || SCREEN_H != shown_h) reset = 1;

    if (reset || !shown) {
        if (shown) blit(buffer, shown, 0, 0, 0, 0, buffer->w, buffer->h);
        scare_mouse();
        blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
        unscare_mouse();
        shown_screen = screen;
        shown_w = SCREEN_W;
        shown_h = SCREEN_H;
        reset = 0;
        show_all = 0;
        to_show.clear();
        to_show_anew.clear();
        std::fill(stale.begin(), stale.end(), 0);
        return;
    }

    static std::vector<frame_rect> runs;
    runs.clear();
    // What was drawn anew goes up as it is; `shown` no longer knows it.
    for (const frame_rect& r : to_show_anew) {
        int x0 = r.x < 0 ? 0 : r.x, y0 = r.y < 0 ? 0 : r.y;
        int x1 = r.x + r.w > buffer->w ? buffer->w : r.x + r.w;
        int y1 = r.y + r.h > buffer->h ? buffer->h : r.y + r.h;
        if (x0 >= x1 || y0 >= y1) continue;
        mark_stale(x0, y0, x1, y1, 1);
        runs.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (show_all)
        compare_area(0, 0, buffer->w, buffer->h, runs);
    else
        for (const frame_rect& r : to_show) compare_area(r.x, r.y, r.w, r.h, runs);
    show_all = 0;
    to_show.clear();
    to_show_anew.clear();
    if (runs.empty()) return;

    // The pointer is taken off the screen once for the runs in its way
    // (with some room, as it may move meanwhile); for the others it is held
    // still while they go up.
    int px = pointer_x() - 8, py = pointer_y() - 8;
    int pw = (mouse_sprite ? mouse_sprite->w : 0) + 16;
    int ph = (mouse_sprite ? mouse_sprite->h : 0) + 16;
    int nx0 = buffer->w, ny0 = buffer->h, nx1 = 0, ny1 = 0;
    for (const frame_rect& r : runs) {
        if (r.x < px + pw && r.x + r.w > px && r.y < py + ph && r.y + r.h > py) {
            if (r.x < nx0) nx0 = r.x;
            if (r.y < ny0) ny0 = r.y;
            if (r.x + r.w > nx1) nx1 = r.x + r.w;
            if (r.y + r.h > ny1) ny1 = r.y + r.h;
            continue;
        }
        scare_mouse_area(r.x, r.y, r.w, r.h);
        blit(buffer, screen, r.x, r.y, r.x, r.y, r.w, r.h);
        unscare_mouse();
    }
    if (nx0 >= nx1) return;
    scare_mouse_area(nx0, ny0, nx1 - nx0, ny1 - ny0);
    for (const frame_rect& r : runs)
        if (r.x < px + pw && r.x + r.w > px && r.y < py + ph && r.y + r.h > py)
            blit(buffer, screen, r.x, r.y, r.x, r.y, r.w, r.h);
    unscare_mouse();
}
