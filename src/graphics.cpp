// Graphics set-up: the image datafile, the back buffer and picture scaling.
#include <allegro.h>
#include <math.h>
#include <stdio.h>

#include "graphics.h"
#include "vorna.h"

// Loads the picture datafile, makes the back buffer and shrinks the card pictures until board,
// hand and player rows fit the screen. reinit_graphics() runs the sequence: buffer, pictures, then
// check_scale(), which passes the smallest ratio to down_scale(). Replaced bitmaps go back into
// the datafile's own entries, so unloading the datafile frees them as well.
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

// A datafile we can draw from: 113 objects, every one a bitmap.
static int datafile_usable(DATAFILE* d)
{
    int n = 0;
    while (d[n].type != DAT_END) {
        // The type is tested only for the first NUM_SPRITES objects; further ones may be of
        // another type.
        if (n < NUM_SPRITES && d[n].type != DAT_BITMAP) return 0;
        n++;
    }
    return n >= NUM_SPRITES;
}

static DATAFILE* load_images_from(const char* name)
{
    DATAFILE* d = load_datafile(name);
    if (d && !datafile_usable(d)) {
        printf("%s does not hold the %i pictures the game needs.\n", name, NUM_SPRITES);
        unload_datafile(d);
        d = nullptr;
    }
    return d;
}

int getimages()
{
    sprites = load_images_from("vorna2.dat");
    if (!sprites) sprites = load_images_from("vorna2j.dat");
    if (!sprites) {
        allegro_message("Unable to load required Datafile: vorna2.dat");
        return 0;
    }
    vorna_play_arrow = (BITMAP*)sprites[VORNA_ARROW].dat;
    vorna_splash = (BITMAP*)sprites[VORNA_SPLASH].dat;
    // The old splash is destroyed only once its replacement exists. The datafile entry must then
    // point to the new bitmap, or unloading would free the old one a second time.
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
    r[0] = avail_w / (double)(nsq * (pw + 6));
    r[1] = avail_w / (double)(player_cards_left + hand * (pw + 6) + 32);
    r[2] = (h - top - 60) / (double)((nsq + nplayers) * (ph + 6));
    double scale = 1;
    for (int i = 0; i < 3; i++)
        if (r[i] < scale) scale = r[i];
    return scale;
}

int scaled_side(int side, double sf)
{
    // The side is scaled together with its 6-pixel gap and the full gap taken off again: side 50
    // at 0.5 gives 28 - 6 = 22.
    int n = (int)floor(sf * (side + 6)) - 6;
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
    // Pictures are only ever shrunk; a ratio of 1 or more leaves them as loaded.
    if (!sprites || sf >= 1 || sf <= 0) return;
    BITMAP* first = (BITMAP*)sprites[0].dat;
    int nw = scaled_side(first->w, sf);
    int nh = scaled_side(first->h, sf);
    for (int i = 0; i < NUM_SPRITES; i++) {
        if (i == VORNA_ARROW || i == VORNA_SPLASH) continue;
        BITMAP* old = (BITMAP*)sprites[i].dat;
        BITMAP* small = create_bitmap(nw, nh);
        // Without memory for the copy, this picture keeps its old size and stays usable.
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
    // vorna_splash and vorna_play_arrow point into this datafile, so they are stale until
    // getimages() sets them again.
    if (sprites) unload_datafile(sprites);
    sprites = nullptr;
    if (!buffer || !getimages()) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("The game could not rebuild its graphics for the new screen mode.\n");
        exit(1);
    }
    check_scale();
    blit(vorna_splash, buffer, 0, 0, 0, 0, vorna_splash->w, vorna_splash->h);
}
