// Helpers for drawing tests: Allegro without a screen, a memory back buffer
// and a set of made-up pictures.
#ifndef DRAW_FIXTURE_H
#define DRAW_FIXTURE_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "screen.h"
#include "albgi.h"
#include "fonts.h"
#include "graphics.h"
#include "vorna.h"

// Every made-up picture is transparent but for one marker pixel in its
// middle, whose red component is the picture's object number, so a test can
// tell which picture a cell shows.
inline int marker_colour(int idx)
{
    return makecol(idx, 1, 2);
}

// Readies Allegro for drawing into memory bitmaps at 32 bits; once per run.
inline void init_headless()
{
    static bool done = false;
    if (done) return;
    done = true;
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(32);
    fixup_datafile(font_data);
    albgi_init();
}

// A back buffer of w x h, and 113 pictures of side pw x ph with a 32 x 20
// arrow whose top half is White and bottom half Red, and a background that
// is plain colour `bg`.
struct FakeScreen {
    DATAFILE* d = nullptr;
    int bg = 0;

    FakeScreen(int w = 640, int h = 480, int pw = 40, int ph = 40)
    {
        init_headless();
        bg = makecol(10, 20, 30);
        buffer = create_bitmap(w, h);
        clear_to_color(buffer, bg);
        d = (DATAFILE*)calloc(NUM_SPRITES + 1, sizeof(DATAFILE));
        for (int i = 0; i < NUM_SPRITES; i++) {
            BITMAP* b;
            if (i == 4) {
                b = create_bitmap(32, 20);
                rectfill(b, 0, 0, 31, 9, White);
                rectfill(b, 0, 10, 31, 19, Red);
            } else if (i == 81) {
                b = create_bitmap(w, h);
                clear_to_color(b, bg);
            } else {
                b = create_bitmap(pw, ph);
                clear_to_color(b, bitmap_mask_color(b));
                putpixel(b, pw / 2, ph / 2, marker_colour(i));
            }
            d[i].type = DAT_BITMAP;
            d[i].dat = b;
        }
        d[NUM_SPRITES].type = DAT_END;
        sprites = d;
        vorna_play_arrow = (BITMAP*)d[4].dat;
        vorna_splash = (BITMAP*)d[81].dat;
    }

    ~FakeScreen()
    {
        for (int i = 0; i < NUM_SPRITES; i++) destroy_bitmap((BITMAP*)d[i].dat);
        free(d);
        destroy_bitmap(buffer);
        buffer = nullptr;
        sprites = nullptr;
        vorna_play_arrow = vorna_splash = nullptr;
    }

    BITMAP* pic(int i) { return (BITMAP*)d[i].dat; }
    int px(int x, int y) { return getpixel(buffer, x, y); }

    // Number of pixels of colour c in the box [x0, x1) x [y0, y1).
    int count(int c, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (getpixel(buffer, x, y) == c) n++;
        return n;
    }
};

inline std::string rgb_of(int c)
{
    char s[40];
    snprintf(s, sizeof s, "(%d,%d,%d)", getr(c), getg(c), getb(c));
    return s;
}

#endif
