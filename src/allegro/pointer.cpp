// The frame step: mouse pointer, showing the back buffer, screenshots.
// What a frame draws and copies to the screen is frame.cpp's business.
#include <allegro.h>
#include <allegro/internal/aintern.h>  // _mouse_screen: where the pointer is shown
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "dsound.h"
#include "frame.h"
#include "game_clock.h"
#include "input.h"
#include "layout.h"
#include "paths.h"
#include "pointer.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"

int mosbut = 0, moscol = 0, mosrow = 0;
int do_scr_shot = 0;

const int arrow[7][2] = {{0, 0}, {3, 7}, {4, 5}, {7, 9}, {9, 7}, {5, 4}, {7, 3}};

// The colour of the player whose turn it is.
static int colour_of_turn()
{
    return (cplayer >= 0 && cplayer <= MAX_PLAYERS) ? playerc[cplayer] : White;
}

int pointer_scale()
{
    return msize * frame_layout().ui2 / 2;
}

// The pointer's polygon at scale k, in colour c with a dark rim as thick as
// the window's scale, its edges sharp (no picture is stretched).
static void draw_pointer(BITMAP* b, int k, int c)
{
    clear_to_color(b, bitmap_mask_color(b));
    int pts[14];
    for (int i = 0; i < 7; i++) {
        pts[2 * i] = arrow[i][0] * k;
        pts[2 * i + 1] = arrow[i][1] * k;
    }
    polygon(b, 7, pts, c);
    // A dark rim keeps the pointer visible over squares of its own colour.
    int t = k / msize;
    if (t < 1) t = 1;
    for (int i = 0; i < 7; i++) {
        int n = (i + 1) % 7;
        for (int d = 0; d < t; d++)
            for (int e = 0; e < t; e++)
                line(b, pts[2 * i] + d, pts[2 * i + 1] + e, pts[2 * n] + d, pts[2 * n + 1] + e, Black);
    }
}

BITMAP* pointer_sprite()
{
    int k = pointer_scale();
    BITMAP* shown = screen ? screen : buffer;
    if (!mouse_arrow || mouse_arrow->w != 10 * k || mouse_arrow->h != 10 * k ||
        (shown && bitmap_color_depth(mouse_arrow) != bitmap_color_depth(shown))) {
        BITMAP* b = create_bitmap(10 * k, 10 * k);
        if (b) {
            // The library may be showing the old one: it lets go of it first.
            if (mouse_arrow && mouse_sprite == mouse_arrow) set_mouse_sprite(nullptr);
            if (mouse_arrow) destroy_bitmap(mouse_arrow);
            mouse_arrow = b;
        }
    }
    if (mouse_arrow) draw_pointer(mouse_arrow, mouse_arrow->w / 10, colour_of_turn());
    return mouse_arrow;
}

// The pointer as the library keeps it on the screen: in the current
// player's colour and at the window's scale, drawn again only when either
// changes.
static int pointer_colour = -1;
static int pointer_size = -1;
static BITMAP* pointer_bitmap = nullptr;

static void take_pointer()
{
    pointer_sprite();
    if (!mouse_arrow) return;
    set_mouse_sprite(mouse_arrow);
    set_mouse_sprite_focus(0, 0);  // the arrow's tip
    pointer_colour = colour_of_turn();
    pointer_size = pointer_scale();
    pointer_bitmap = mouse_arrow;
}

static void keep_pointer()
{
    if (mouse_arrow) {
        int c = colour_of_turn();
        if (c != pointer_colour || pointer_scale() != pointer_size || mouse_arrow != pointer_bitmap ||
            mouse_sprite != mouse_arrow) {
            scare_mouse();
            take_pointer();
            unscare_mouse();
        }
    }
    if (_mouse_screen != screen) show_mouse(screen);
}

// ---------------------------------------------------------------------------
// The frame check: with VORNA_FRAME_CHECK=<prefix> in the environment, F12
// takes two pictures of the screen instead of a screenshot: one as this
// frame step showed it ("<prefix>frameNNN.bmp", NNN from 001 the first
// number not taken), and one of the next frame, which goes the full way
// ("<prefix>fullNNN.bmp"). A pair is kept only when nothing on the screen
// changed between the two (no animation step, no move, no pointer movement,
// nothing time-based); else the next frames try again.

static const char* check_prefix()
{
    static const char* prefix = nullptr;
    static int read = 0;
    if (!read) {
        prefix = getenv("VORNA_FRAME_CHECK");
        if (prefix && !prefix[0]) prefix = nullptr;
        read = 1;
    }
    return prefix;
}

static BITMAP* check_pic[2] = {nullptr, nullptr};
static int check_stage = 0;  // 1 while the frame after the first picture goes the full way
static uint64_t check_key = 0;

static uint64_t check_state()
{
    uint64_t h = game_screen_key(1);
    h = key_mix(h, (unsigned)pointer_x());
    h = key_mix(h, (unsigned)pointer_y());
    return key_mix(h, (unsigned)colour_of_turn());
}

static int grab_screen(int i)
{
    if (check_pic[i] && (check_pic[i]->w != SCREEN_W || check_pic[i]->h != SCREEN_H ||
                         bitmap_color_depth(check_pic[i]) != bitmap_color_depth(screen))) {
        destroy_bitmap(check_pic[i]);
        check_pic[i] = nullptr;
    }
    if (!check_pic[i])
        check_pic[i] = create_bitmap_ex(bitmap_color_depth(screen), SCREEN_W, SCREEN_H);
    if (!check_pic[i]) return 0;
    blit(screen, check_pic[i], 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    return 1;
}

static void check_first()
{
    if (latch_take_key(game_input, KEY_F12) || key[KEY_F12]) do_scr_shot = 1;
    if (key[KEY_F12] || do_scr_shot != 1 || check_stage) return;
    if (!grab_screen(0)) return;
    check_key = check_state();
    check_stage = 1;
    frame_full_next();
}

static void check_second()
{
    check_stage = 0;
    if (!grab_screen(1) || check_state() != check_key || frame_time_based()) return;
    do_scr_shot = 0;
    // The first number free of both pictures.
    char frame[SCR_SHOT_NAME_LEN + 20], full[SCR_SHOT_NAME_LEN + 20];
    for (int n = 1; n < 1000; n++) {
        snprintf(frame, sizeof frame, "%sframe%03i.bmp", check_prefix(), n);
        snprintf(full, sizeof full, "%sfull%03i.bmp", check_prefix(), n);
        if (exists(frame) || exists(full)) continue;
        save_bitmap(frame, check_pic[0], nullptr);
        save_bitmap(full, check_pic[1], nullptr);
        return;
    }
}

// ---------------------------------------------------------------------------

// The frame step the full way: the pointer drawn into the back buffer, the
// whole of it copied to the screen.
static void full_frame()
{
    if (mouse_arrow) take_pointer();
    show_mouse(buffer);
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    scare_mouse();
    show_mouse(screen);
    if (check_stage)
        check_second();
    else
        check_screen_shot();
    unscare_mouse();
}

// Keeps the music going until every mouse button is up.
static void wait_buttons_up()
{
    for (;;) {
        if (mouse_needs_poll()) poll_mouse();
        if (!mouse_b) break;
        check_sound();
        rest(10);
    }
}

void show_frame()
{
    if (!someone_watching()) return;
    if (frame_full_path()) {
        full_frame();
    } else {
        frame_show();
        keep_pointer();
        keep_clock_in_step();
        if (check_prefix())
            check_first();
        else
            check_screen_shot();
    }
    frame_done();
    check_sound();
}

// The mouse as it stands: polled where the driver needs it, its buttons and
// position in mosbut, moscol, mosrow.
static void sample_mouse()
{
    if (mouse_needs_poll()) poll_mouse();
    mosbut = mouse_b;
    moscol = pointer_x();
    mosrow = pointer_y();
}

// The click the sample stands for; with the input latch, the next click it
// caught instead.
static int take_click()
{
    if (input_latched()) {
        // A press caught since the last frame counts even if it was let go
        // long ago; one still held is reported once it is released.
        int x, y;
        if (!latch_take_click(game_input, x, y)) {
            mosbut = 0;
            return 0;
        }
        wait_buttons_up();
        mosbut = 1;
        moscol = x;
        mosrow = y;
        return 1;
    }
    if (mosbut) wait_buttons_up();
    return mosbut ? 1 : 0;
}

int read_click()
{
    if (!someone_watching()) return 0;
    sample_mouse();
    return take_click();
}

int blinkmouse()
{
    if (!someone_watching()) return 0;
    // read_click around the frame: the mouse is sampled before the frame
    // goes up, the click taken after the frame's pause.
    sample_mouse();
    show_frame();
    rest(10);
    return take_click();
}

// "<dir>vornaNNN.bmp"; 0 if it does not fit the buffer.
static int shot_name(const char* dir, char* name, int size, int n)
{
    int len = snprintf(name, size, "%svorna%03i.bmp", dir ? dir : "", n);
    return len >= 0 && len < size;
}

int screenshot_name(const char* dir, char* name, int size)
{
    int n = 1;
    for (; n < SCR_SHOT_LAST; n++) {
        if (!shot_name(dir, name, size, n)) return 0;
        if (!exists(name)) return n;
    }
    return shot_name(dir, name, size, n) ? n : 0;
}

// Tells the player, on the console and in the status line, that a shot was
// not saved and why.
static void shot_failed(const char* name, const char* why)
{
    char msg[SCR_SHOT_NAME_LEN + 100];
    snprintf(msg, sizeof msg, "Screenshot not saved: %s (%s)", name, why);
    printf("%s\n", msg);
    snprintf(msg, sizeof msg, "Screenshot not saved: %s", why);
    outstr(msg);
}

void check_screen_shot()
{
    if (latch_take_key(game_input, KEY_F12) || key[KEY_F12]) do_scr_shot = 1;
    if (key[KEY_F12] || do_scr_shot != 1) return;
    do_scr_shot = 0;
    char name[SCR_SHOT_NAME_LEN];
    // The game's own screenshot folder is made at the first shot; one the
    // player named must be there already.
    std::string own = the_paths().shots_dir + "/";
    if (the_paths().mode != PATHS_PORTABLE && own == scr_shot_dir)
        make_player_dir(the_paths().shots_dir, "the screenshot is not saved");
    if (!screenshot_name(scr_shot_dir, name, sizeof name)) {
        shot_failed(scr_shot_dir, "the folder name is too long");
        return;
    }
    errno = 0;
    if (save_bitmap(name, screen, nullptr) != 0)
        shot_failed(name, errno ? strerror(errno) : "the file cannot be written");
}
