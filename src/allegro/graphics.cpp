// Graphics set-up: the image datafile, the back buffer and picture scaling.
#include <allegro.h>
#include <math.h>
#include <stdio.h>

#include "datcheck.h"
#include "frame.h"
#include "graphics.h"
#include "layout.h"
#include "paths.h"
#include "screen.h"
#include "vorna.h"

DATAFILE* sprites = nullptr;
BITMAP* buffer = nullptr;
BITMAP* vorna_splash = nullptr;
BITMAP* vorna_play_arrow = nullptr;
BITMAP* mouse_arrow = nullptr;
const int msize = 3;
const int top = 20;
const int left = 20;
const int player_cards_left = 90;

static const int VORNA_ARROW = 4;
static const int VORNA_SPLASH = 81;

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
    if (a.w > ARROW_MAX_W || a.h > ph + CELL_PAD) {
        snprintf(why, why_len, "the arrow picture is %i x %i, at most %i x %i fits", a.w, a.h, ARROW_MAX_W,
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
    int count = datafile_check_objects(name, info, NUM_SPRITES, why, sizeof why);
    if (count < 0 || !images_usable(info, count, why, sizeof why)) {
        printf("%s cannot be used: %s.\n", name, why);
        return nullptr;
    }
    DATAFILE* d = load_datafile(name);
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
        BITMAP* fitted = create_bitmap(SCREEN_W, SCREEN_H);
        if (fitted) {
            stretch_blit(vorna_splash, fitted, 0, 0, vorna_splash->w, vorna_splash->h, 0, 0,
                         SCREEN_W, SCREEN_H);
            destroy_bitmap(vorna_splash);
            vorna_splash = fitted;
            sprites[VORNA_SPLASH].dat = fitted;
        }
    }
    return 1;
}

double scale_ratios(int w, int h, int pw, int ph, int nsq, int nplayers, int hand, double r[3])
{
    double avail_w = w - LOG_COLUMN_W - 2 * left;
    r[0] = avail_w / (double)(nsq * (pw + CELL_PAD));
    r[1] = avail_w / (double)(player_cards_left + hand * (pw + CELL_PAD) + 32);
    r[2] = (h - top - 60) / (double)((nsq + nplayers) * (ph + CELL_PAD));
    double scale = 1;
    for (int i = 0; i < 3; i++)
        if (r[i] < scale) scale = r[i];
    return scale;
}

int scaled_side(int side, double sf)
{
    int n = (int)floor(sf * (side + CELL_PAD)) - CELL_PAD;
    return n < 1 ? 1 : n;
}

void check_scale()
{
    if (!sprites || !screen) return;
    BITMAP* first = (BITMAP*)sprites[0].dat;
    double r[3];
    scale_ratios(SCREEN_W, SCREEN_H, first->w, first->h, numsq, numplayers, piecesowned, r);
    double scale = 1;
    printf("scaleW1:%f\n", r[0]);
    if (r[0] < scale) scale = r[0];
    printf("scaleW2:%f\n", r[1]);
    if (r[1] < scale) scale = r[1];
    printf("scaleH:%f\n", r[2]);
    if (r[2] < scale) scale = r[2];
    down_scale(scale);
}

void down_scale(double sf)
{
    if (!sprites || sf >= 1 || sf <= 0) return;
    BITMAP* first = (BITMAP*)sprites[0].dat;
    int nw = scaled_side(first->w, sf);
    int nh = scaled_side(first->h, sf);
    for (int i = 0; i < NUM_SPRITES; i++) {
        if (i == VORNA_ARROW || i == VORNA_SPLASH) continue;
        BITMAP* old = (BITMAP*)sprites[i].dat;
        BITMAP* small = create_bitmap(nw, nh);
        if (!small) continue;
        stretch_blit(old, small, 0, 0, old->w, old->h, 0, 0, nw, nh);
        destroy_bitmap(old);
        sprites[i].dat = small;
    }
}

void reinit_graphics()
{
    if (buffer) destroy_bitmap(buffer);
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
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
