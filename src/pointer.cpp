// The frame step: mouse pointer, showing the back buffer, screenshots.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "dsound.h"
#include "input.h"
#include "pointer.h"
#include "qfe.h"
#include "vorna.h"

int mosbut = 0, moscol = 0, mosrow = 0;
int do_scr_shot = 0;

const int arrow[7][2] = {{0, 0}, {3, 7}, {4, 5}, {7, 9}, {9, 7}, {5, 4}, {7, 3}};

static void draw_pointer()
{
    clear_to_color(mouse_arrow, bitmap_mask_color(mouse_arrow));
    int pts[14];
    for (int k = 0; k < 7; k++) {
        pts[2 * k] = arrow[k][0] * msize;
        pts[2 * k + 1] = arrow[k][1] * msize;
    }
    int c = (cplayer >= 0 && cplayer <= MAX_PLAYERS) ? playerc[cplayer] : White;
    polygon(mouse_arrow, 7, pts, c);
    // A dark rim keeps the pointer visible over squares of its own colour.
    for (int k = 0; k < 7; k++) {
        int n = (k + 1) % 7;
        line(mouse_arrow, pts[2 * k], pts[2 * k + 1], pts[2 * n], pts[2 * n + 1], Black);
    }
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

int blinkmouse()
{
    if (ai_test) return 0;
    if (mouse_needs_poll()) poll_mouse();
    mosbut = mouse_b;
    moscol = mouse_x;
    mosrow = mouse_y;

    if (mouse_arrow) {
        draw_pointer();
        set_mouse_sprite(mouse_arrow);
        set_mouse_sprite_focus(0, 0);  // the arrow's tip
    }
    show_mouse(buffer);
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    scare_mouse();
    show_mouse(screen);
    check_screen_shot();
    unscare_mouse();

    check_sound();
    rest(10);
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
    if (!screenshot_name(scr_shot_dir, name, sizeof name)) {
        shot_failed(scr_shot_dir, "the folder name is too long");
        return;
    }
    errno = 0;
    if (save_bitmap(name, screen, nullptr) != 0)
        shot_failed(name, errno ? strerror(errno) : "the file cannot be written");
}
