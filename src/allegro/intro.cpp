// The intro and credits. Every frame redraws the part of the back buffer
// that moves and copies that part to the screen, keeps the title music fed
// and looks for a key.
#include <allegro.h>
#include <math.h>

#include "albgi.h"
#include "dsound.h"
#include "fonts.h"
#include "intro.h"
#include "screen.h"
#include "vorna.h"

const float bar_mul[TITLE_ROWS] = {-1.208f, 1.41f,  -1.307f, 1.277f, -1.25f, 1.331f,
                                   -1.1f,   1.675f, -1.47f,  1.2f,   -1.5f,  1.09f};

const char* const credits[NUM_CREDITS + 1] = {
    "Code: the Vorna project",
    "Graphics: drawn by Vorna's own art generator",
    "Sound FX: synthesised by Vorna's own sound generator",
    "Music: tracker songs written for Vorna",
    "Emotional Support: everyone who plays",
    "Graphics Lib: Allegro (https://liballeg.org)",
    "Mod playing Lib: DUMB (https://dumb.sourceforge.net)",
    "HAVE FUN!",
    nullptr};

static const int FLY_MS = 8000;
static const int CREDIT_PAUSE_MS = 400;
static const int CREDIT_SLIDE_MS = 800;
static const int CREDIT_HOLD_MS = 1200;
static const int FADE_MS = 3200;

int intro_psiz(int w)
{
    return w / TITLE_COLS;
}

double phase_left(int elapsed, int length)
{
    double t = (length - elapsed) / (double)length;
    return t < 0 ? 0 : t;
}

int title_block_x(int x, int y, int w, double t)
{
    return (int)floor(w * bar_mul[y] * t) + x * intro_psiz(w);
}

int title_block_y(int y, int w, int h)
{
    return h / 3 + y * intro_psiz(w);
}

int credit_x(int w, double t, float dir)
{
    return (int)floor(w * 0.5 + w * t * dir);
}

BITMAP* make_cutter()
{
    BITMAP* c = create_bitmap_ex(8, TITLE_COLS, TITLE_ROWS);
    if (!c) return nullptr;
    clear_to_color(c, 1);
    textout_centre_ex(c, font, "VORNA", TITLE_COLS / 2, 0, 0, -1);
    return c;
}

// The title's blocks into the back buffer, each showing the background
// where it stands.
static void draw_title(BITMAP* cutter, double t)
{
    int ps = intro_psiz(SCREEN_W);
    for (int y = 0; y < TITLE_ROWS; y++)
        for (int x = 0; x < TITLE_COLS; x++) {
            if (getpixel(cutter, x, y) != 0) continue;
            int sx = title_block_x(x, y, SCREEN_W, t);
            int sy = title_block_y(y, SCREEN_W, SCREEN_H);
            blit(vorna_splash, buffer, sx, sy, sx, sy, ps, ps);
        }
}

static void show_buffer()
{
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

// The end of every frame: the music is fed; 1 when a key asks to skip, or
// the window's close button or a signal to end the game came.
static int frame_end()
{
    check_sound();
    // Rest between frames, as the game's own frames do: the intro need not
    // draw more often than the timer ticks.
    rest(10);
    return keypressed() || want_to_quit;
}

// The band the title's blocks fly along, and the strip of the credits.
static void title_band(int& y, int& h)
{
    int ps = intro_psiz(SCREEN_W);
    y = title_block_y(0, SCREEN_W, SCREEN_H);
    h = TITLE_ROWS * ps;
}

static void show_rows(int y, int h)
{
    blit(buffer, screen, 0, y, 0, y, SCREEN_W, h);
}

static void draw_credit(const char* line, int x)
{
    int y = 2 * SCREEN_H / 3, h = text_height(font_bold) + 4;
    rectfill(buffer, 0, y, SCREEN_W - 1, y + h - 1, Black);
    textout_centre_ex(buffer, font_bold, line, x, y, White, -1);
    show_rows(y, h);
}

// Waits `ms` with the music fed; 1 when a key asks to skip.
static int intro_wait(int ms)
{
    int start = ms_count;
    while (ms_count - start < ms)
        if (frame_end()) return 1;
    return 0;
}

// The title flying in; 1 when skipped.
static int fly_in(BITMAP* cutter)
{
    int start = ms_count;
    int by, bh;
    title_band(by, bh);
    clear_bitmap(buffer);
    show_buffer();
    for (;;) {
        double t = phase_left(ms_count - start, FLY_MS);
        // Only the title's band moves.
        rectfill(buffer, 0, by, SCREEN_W - 1, by + bh - 1, 0);
        draw_title(cutter, t);
        show_rows(by, bh);
        if (frame_end()) return 1;
        if (t <= 0) return 0;
    }
}

// One credit line in from the side dir, held, and out the same way; 1 when
// skipped.
static int show_credit(const char* line, float dir)
{
    if (intro_wait(CREDIT_PAUSE_MS)) return 1;
    int start = ms_count;
    for (;;) {
        double t = phase_left(ms_count - start, CREDIT_SLIDE_MS);
        draw_credit(line, credit_x(SCREEN_W, t, dir));
        if (frame_end()) return 1;
        if (t <= 0) break;
    }
    if (intro_wait(CREDIT_HOLD_MS)) return 1;
    start = ms_count;
    for (;;) {
        double f = 1 - (CREDIT_SLIDE_MS - (ms_count - start)) / (double)CREDIT_SLIDE_MS;
        draw_credit(line, credit_x(SCREEN_W, f, dir));
        if (frame_end()) return 1;
        if (f >= 1) return 0;
    }
}

// The background fading in behind the title; 1 when skipped.
static int fade_in(BITMAP* cutter)
{
    int start = ms_count;
    for (;;) {
        double t = phase_left(ms_count - start, FADE_MS);
        clear_bitmap(buffer);
        set_trans_blender(0, 0, 0, 255 - (int)floor(t * 254));
        draw_trans_sprite(buffer, vorna_splash, 0, 0);
        draw_title(cutter, 0);
        show_buffer();
        if (frame_end()) return 1;
        if (t <= 0) return 0;
    }
}

void vorna_intro()
{
    set_mood(1);
    if (!buffer || !vorna_splash) return;
    BITMAP* cutter = make_cutter();
    if (cutter) {
        int skipped = fly_in(cutter);
        float dir_flipflop = 1;
        for (int i = 0; !skipped && credits[i]; i++) {
            skipped = show_credit(credits[i], dir_flipflop);
            dir_flipflop = -dir_flipflop;
        }
        if (!skipped) fade_in(cutter);
        destroy_bitmap(cutter);
    }
    blit(vorna_splash, buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    blit(vorna_splash, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}
