// A window that does nothing: the yardstick of the idle benchmark
// (tests/bench/idle_ratio.sh). It sets up what the game sets up for its
// frames - a 640x480 window in the desktop's colour depth, the 10 ms timer,
// the keyboard and the mouse with its pointer on the screen - and then only
// rests until Escape or the close button.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

static volatile int ticks = 0;
static volatile int closed = 0;

static void tick()
{
    ticks = ticks + 10;
}
END_OF_FUNCTION(tick)

static void close_button()
{
    closed = 1;
}
END_OF_FUNCTION(close_button)

int main(int argc, char** argv)
{
    // The window's size: W H on the command line, else 640 480.
    int w = argc > 2 ? atoi(argv[1]) : 640, h = argc > 2 ? atoi(argv[2]) : 480;
    if (w < 320 || h < 200 || w > 8192 || h > 8192) w = 640, h = 480;
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 1;
    int depth = desktop_color_depth();
    if (depth < 15) depth = 16;
    set_color_depth(depth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0) {
        allegro_message("Could not set video mode: %s\n", allegro_error);
        return 1;
    }
    set_display_switch_mode(SWITCH_BACKGROUND);
    set_window_title("Empty window");
    LOCK_VARIABLE(closed);
    LOCK_FUNCTION(close_button);
    set_close_button_callback(close_button);
    install_timer();
    install_keyboard();
    install_mouse();
    LOCK_VARIABLE(ticks);
    LOCK_FUNCTION(tick);
    install_int(tick, 10);
    show_mouse(screen);
    printf("ready\n");
    fflush(stdout);
    while (!key[KEY_ESC] && !closed) rest(10);
    return 0;
}
END_OF_MAIN()
