// Graphics set-up: the image datafile, the back buffer and picture scaling.
#include <allegro.h>
#include <math.h>
#include <stdio.h>

#include "cell_pictures.h"
#include "datcheck.h"
#include "datload.h"
#include "fonts.h"
#include "frame.h"
#include "graphics.h"
#include "layout.h"
#include "paths.h"
#include "screen.h"
#include "settings.h"
#include "vorna.h"

DATAFILE* sprites = nullptr;
BITMAP* buffer = nullptr;
BITMAP* vorna_splash = nullptr;
BITMAP* vorna_play_arrow = nullptr;
BITMAP* mouse_arrow = nullptr;
const int msize = 3;

static const int VORNA_ARROW = VORNA_ARROW_PICTURE;
static const int VORNA_SPLASH = VORNA_SPLASH_PICTURE;

int images_usable(const datobj_info* info, int count, char* why, int why_len)
{
    if (count < NUM_SPRITES) {
        snprintf(why, why_len, "it holds %i objects, the game needs %i pictures", count, NUM_SPRITES);
        return 0;
    }
    for (int i = 0; i < NUM_SPRITES; i++) {
        if (info[i].type != DATCHECK_BITMAP) {
            snprintf(why, why_len, "object %i is not a picture", i);
            return 0;
        }
    }
    int pw = info[0].w, ph = info[0].h;
    if (pw < SQUARE_MIN || ph < SQUARE_MIN || pw > SQUARE_MAX || ph > SQUARE_MAX) {
        snprintf(why, why_len, "its square pictures are %i x %i, the game needs %i to %i pixels a side", pw,
                 ph, SQUARE_MIN, SQUARE_MAX);
        return 0;
    }
    for (int i = 0; i < NUM_SPRITES; i++) {
        if (i == VORNA_ARROW || i == VORNA_SPLASH) continue;
        if (info[i].w != pw || info[i].h != ph) {
            snprintf(why, why_len, "picture %i is %i x %i, the square pictures are %i x %i", i, info[i].w,
                     info[i].h, pw, ph);
            return 0;
        }
    }
    const datobj_info& a = info[VORNA_ARROW];
    if (a.w < 1 || a.h < 1 || a.w > pw || a.h > ph + CELL_PAD) {
        snprintf(why, why_len, "the arrow picture is %i x %i, at most %i x %i fits", a.w, a.h, pw,
                 ph + CELL_PAD);
        return 0;
    }
    return 1;
}

// Loads an image datafile after checking that the library's loader can
// read it and that its pictures fit the layout; says why on the console
// when it cannot be used.
static DATAFILE* load_images_from(const char* name)
{
    datobj_info info[NUM_SPRITES];
    char why[200];
    std::vector<unsigned char> plain;
    int count = datafile_check_plain(name, info, NUM_SPRITES, plain, why, sizeof why);
    if (count < 0 || !images_usable(info, count, why, sizeof why)) {
        printf("%s cannot be used: %s.\n", name, why);
        return nullptr;
    }
    DATAFILE* d = load_checked_datafile(name, plain);
    if (!d) printf("%s cannot be used: the pictures could not be loaded.\n", name);
    return d;
}

int getimages()
{
    std::string pictures = data_file("vorna2.dat");
    sprites = load_images_from(pictures.c_str());
    if (!sprites) sprites = load_images_from(data_file("vorna2j.dat").c_str());
    if (!sprites) {
        allegro_message("Unable to load required Datafile: vorna2.dat");
        return 0;
    }
    vorna_play_arrow = (BITMAP*)sprites[VORNA_ARROW].dat;
    vorna_splash = (BITMAP*)sprites[VORNA_SPLASH].dat;
    if (vorna_splash->w != SCREEN_W || vorna_splash->h != SCREEN_H) {
        BITMAP* fitted = resample_picture(vorna_splash, SCREEN_W, SCREEN_H);
        if (fitted) {
            destroy_bitmap(vorna_splash);
            vorna_splash = fitted;
            sprites[VORNA_SPLASH].dat = fitted;
        }
    }
    // High contrast: a plain dark background instead of the picture.
    if (high_contrast) clear_to_color(vorna_splash, makecol(HIGH_CONTRAST_BACKGROUND));
    return 1;
}

// ---------------------------------------------------------------------------
// Pictures at the size shown: the datafile's large pictures filtered down
// (an average over the area each shown pixel covers), or blended between
// neighbours where a picture must grow. The mask colour stays the mask: a
// shown pixel is see-through where most of what it covers is.

namespace {

struct shown_copy {
    BITMAP* from;  // the datafile's picture it was made from
    BITMAP* pic;   // that picture at the size shown (or `from` itself)
};
shown_copy shown_pics[NUM_SPRITES];

void drop_copy(shown_copy& c)
{
    if (c.pic && c.pic != c.from) destroy_bitmap(c.pic);
    c.pic = c.from = nullptr;
}

// The colour of src around (fx, fy) (source pixels, fractions allowed) over
// a box of bw x bh source pixels; the mask colour when mostly see-through.
int area_colour(BITMAP* src, double fx, double fy, double bw, double bh, int mask)
{
    int x0 = (int)fx, y0 = (int)fy;
    int x1 = (int)(fx + bw + 0.999), y1 = (int)(fy + bh + 0.999);
    if (x1 > src->w) x1 = src->w;
    if (y1 > src->h) y1 = src->h;
    if (x1 <= x0) x1 = x0 + 1;
    if (y1 <= y0) y1 = y0 + 1;
    double r = 0, g = 0, b = 0, seen = 0, all = 0;
    int depth = bitmap_color_depth(src);
    for (int y = y0; y < y1; y++) {
        double wy = (y + 1 < fy + bh ? y + 1 : fy + bh) - (y > fy ? y : fy);
        for (int x = x0; x < x1; x++) {
            double wx = (x + 1 < fx + bw ? x + 1 : fx + bw) - (x > fx ? x : fx);
            double w = wx * wy;
            if (w <= 0) continue;
            all += w;
            int c = getpixel(src, x, y);
            if (c == mask) continue;
            r += getr_depth(depth, c) * w;
            g += getg_depth(depth, c) * w;
            b += getb_depth(depth, c) * w;
            seen += w;
        }
    }
    if (seen <= 0 || seen * 2 < all) return -1;
    return makecol_depth(depth, (int)(r / seen + 0.5), (int)(g / seen + 0.5), (int)(b / seen + 0.5));
}

}  // namespace

BITMAP* resample_picture(BITMAP* src, int w, int h)
{
    if (!src || w < 1 || h < 1) return nullptr;
    BITMAP* out = create_bitmap_ex(bitmap_color_depth(src), w, h);
    if (!out) return nullptr;
    int mask = bitmap_mask_color(src), omask = bitmap_mask_color(out);
    double sx = (double)src->w / w, sy = (double)src->h / h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Shrinking: the area the pixel covers. Growing: a pixel-wide
            // box round the pixel's centre, which blends neighbours.
            double bw = sx > 1 ? sx : 1, bh = sy > 1 ? sy : 1;
            double fx = sx > 1 ? x * sx : (x + 0.5) * sx - 0.5;
            double fy = sy > 1 ? y * sy : (y + 0.5) * sy - 0.5;
            if (fx < 0) fx = 0;
            if (fy < 0) fy = 0;
            if (fx + bw > src->w) fx = src->w - bw;
            if (fy + bh > src->h) fy = src->h - bh;
            int c = area_colour(src, fx, fy, bw, bh, mask);
            putpixel(out, x, y, c < 0 ? omask : c);
        }
    return out;
}

BITMAP* shown_picture(int idx)
{
    if (!sprites || idx < 0 || idx >= NUM_SPRITES) return nullptr;
    BITMAP* from = (BITMAP*)sprites[idx].dat;
    if (!from || idx == VORNA_SPLASH) return from;
    const screen_layout& l = frame_layout();
    int w = idx == VORNA_ARROW ? l.arrow_w : l.pic_w, h = l.pic_h;
    if (w < 1 || h < 1) return from;
    shown_copy& c = shown_pics[idx];
    if (c.from == from && c.pic && c.pic->w == w && c.pic->h == h) return c.pic;
    drop_copy(c);
    c.from = from;
    c.pic = from->w == w && from->h == h ? from : resample_picture(from, w, h);
    if (!c.pic) c.pic = from;
    return c.pic;
}

void drop_shown_pictures()
{
    for (shown_copy& c : shown_pics) drop_copy(c);
    drop_cell_pictures();
}

void check_scale()
{
    // The fonts and the pictures follow the layout of the window and the
    // game as they now stand; the pictures are made again as drawn.
    frame_layout();
    drop_shown_pictures();
}

void reinit_graphics()
{
    if (buffer) destroy_bitmap(buffer);
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    drop_shown_pictures();
    if (sprites) unload_datafile(sprites);
    sprites = nullptr;
    if (!buffer || !getimages()) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("The game could not rebuild its graphics for the new screen mode.\n");
        exit(1);
    }
    check_scale();
    blit(vorna_splash, buffer, 0, 0, 0, 0, vorna_splash->w, vorna_splash->h);
    frame_reset();
}
