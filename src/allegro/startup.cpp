// Start-up, the main loop, pauses and the orderly exit.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "adime.h"
#include "albgi.h"
#include "dsound.h"
#include "fonts.h"
#include "frame.h"
#include "game_clock.h"
#include "help.h"
#include "history.h"
#include "input.h"
#include "intro.h"
#include "options.h"
#include "paths.h"
#include "qfe.h"
#include "quit_signal.h"
#include "replay.h"
#include "screen_sizes.h"
#include "savegame.h"
#include "screen_front.h"
#include "screen.h"
#include "stats_screen.h"
#include "vorna.h"
#include "vorna_ai.h"
#include "window_lost.h"

int want_to_quit = 0;
const char* vornastr = "Vorna";

void my_close_button_callback()
{
    want_to_quit = 1;
}
END_OF_FUNCTION(my_close_button_callback)

void endprog(const char* s)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    printf("%s\n", s);
    fflush(stdout);
    exit(0);
}

void clearscr()
{
    if (buffer && vorna_splash)
        blit(vorna_splash, buffer, 0, 0, 0, 0, vorna_splash->w, vorna_splash->h);
    frame_redraw();
}

// One pass of a live pause: the music, the game screen, the frame step.
// Escape or the close button bring the quit question here too, so that a
// game of computer players can be left during their pauses, F1 the help
// and F3 the record of past games. Returns the time the question or those
// screens took, which the pause does not count: after "no" the game goes on
// where it was.
static int live_frame()
{
    check_sound();
    int asked = ms_count;
    offer_quit();
    offer_help();
    offer_stats();
    asked = ms_count - asked;
    draw_game_screen();
    blinkmouse();
    check_sound();
    return asked;
}

void game_rest(int ms)
{
    int pause_till = ms_count + ms;
    if (!someone_watching()) {
        live_frame();  // unattended games never wait
        return;
    }
    while (ms_count < pause_till) pause_till += live_frame();
}

void ai_rest(int ms)
{
    if (!someone_watching()) {
        game_rest(ms);
        return;
    }
    // Holding Space hurries the computer players: no pause while it is down.
    int pause_till = ms_count + ms;
    while (ms_count < pause_till && !key[KEY_SPACE]) pause_till += live_frame();
}

void game_rest_nodraw(int ms)
{
    int pause_till = ms_count + ms;
    if (!someone_watching()) {
        check_sound();
        return;
    }
    while (ms_count < pause_till) {
        check_sound();
        rest(10);
    }
}

int set_screen_mode(int windowed, int w, int h)
{
    int r = set_gfx_mode(windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT, w, h, 0, 0);
    if (r != 0) return r;
    set_display_switch_mode(SWITCH_BACKGROUND);
    set_window_title("Vorna");
    set_close_button_callback(my_close_button_callback);
    watch_the_window();
    return 0;
}

// A start-up failure the game cannot go on from: back to text mode, tell the
// user, exit with code 1.
static void startup_failed(const char* msg)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s", msg);
    exit(1);
}

int vorna_main(int argc, char** argv)
{
    // Progress and the log echo go out line by line, also into a pipe.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    vorna_options opts;
    int early = vorna_options_early(argc, argv, opts);
    if (early >= 0) return early;
    paths_init(read_paths_env(argc > 0 ? argv[0] : nullptr, opts.config));
    static std::string save_path = state_file(SAVE_FILE_NAME);
    save_file_name = save_path.c_str();
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        fprintf(stderr, "Could not start the graphics library: %s\n",
                allegro_error[0] ? allegro_error : "no display?");
        return 1;
    }
    game_ui = screen_front;
    ai_trace = stdout;  // the computer players' thoughts on the console
    getstartupvals();
    // After the library's own handlers: a logout or a Ctrl+C saves the game.
    // Unattended runs of computer players keep the plain ones.
    if (!ai_test) install_quit_signals();
    // --windowed / --fullscreen hold for this run; the settings keep theirs.
    if (opts.windowed >= 0) prefer_windowed = opts.windowed;
    printf("Startupvals OK.\n");

    // The X server gives up on sizes like 0 or 70000 and takes the program
    // down with it: such a setting is replaced before any mode is asked for.
    if (default_screen_w < 320 || default_screen_w > 8192 || default_screen_h < 200 ||
        default_screen_h > 8192) {
        printf("vorna.cfg: a screen of %ix%i cannot be used; using 640x480.\n", default_screen_w,
               default_screen_h);
        default_screen_w = 640;
        default_screen_h = 480;
    }

    if (!screen_size_in_file) {
        int desk_w = 0, desk_h = 0;
        if (get_desktop_resolution(&desk_w, &desk_h) != 0) desk_w = desk_h = 0;
        // A window asked for (--windowed, or in the file) is a window,
        // manager or not; --fullscreen is the whole screen.
        int asked = opts.windowed >= 0 || windowed_in_file;
        int manager = asked ? prefer_windowed : window_manager_present();
        first_start_mode(desk_w, desk_h, manager, default_screen_w, default_screen_h, prefer_windowed);
        printf("First start: %ix%i %s.\n", default_screen_w, default_screen_h,
               prefer_windowed ? "windowed" : "full screen");
    }

    int depth = desktop_color_depth();
    if (depth < 15) depth = 16;
    set_color_depth(depth);
    if (set_screen_mode(prefer_windowed, default_screen_w, default_screen_h) != 0) {
        char msg[400];
        snprintf(msg, sizeof msg, "Could not set video mode. Reason: %s\n", allegro_error);
        startup_failed(msg);
    }
    set_color_conversion(COLORCONV_TOTAL);
    fixup_datafile(font_data);

    install_timer();
    // The unattended test takes no keys and plays no sound, so it sets up
    // neither: the keyboard's set-up alone reads the X input method's
    // compose tables, a tenth of the whole test's work.
    if (someone_watching()) install_keyboard();
    install_mouse();
    install_game_clock();
    install_input_latch();
    if (someone_watching()) {
        init_sound();
    } else {
        enable_music = 0;
        enable_sound = 0;
    }

    mouse_arrow = create_bitmap(msize * 10, msize * 10);
    LOCK_VARIABLE(want_to_quit);
    LOCK_FUNCTION(my_close_button_callback);
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!mouse_arrow || !buffer) startup_failed("Not enough memory for the screen buffers.\n");
    printf("Basic Allegro Init OK.\n");

    // The unattended test shows nothing but its summary, in text: it loads
    // no pictures.
    if (someone_watching()) {
        if (!getimages()) return 1;
        printf("Load Images OK.\n");
    }
    clearscr();

    if (adime_init() != 0) startup_failed("Error initializing Adime.\n");
    albgi_init();
    printf("alBGI Init OK.\n");
    tiredofplaying = 0;

    if (ai_test) {
        if (!run_ai_test()) {
            set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
            exit(1);
        }
        endprog("bye.");
    }

    // A saved game is read, and worked out, while the intro shows.
    look_for_saved_game();
    vorna_intro();
    leave_if_signalled();  // a signal during the intro
    // A game left in the middle goes on where it stopped, with no set-up.
    // Every complete turn is saved (off the screen's path) and can be taken
    // back.
    on_turn_complete = save_game_soon;
    history_keep(1);
    int resumed = offer_resume();
    if (!resumed) qfe_gamesetup();
    while (!tiredofplaying) {
        if (!resumed) {
            setupgame();
            new_game_board();
            printf("gamelog created\n");
        }
        resumed = 0;
        playgame();
        // A finished game leaves no save; one left in the middle is saved,
        // or the player is told it cannot be and may play on.
        if (tiredofplaying && !gamedone && !save_at_quit()) {
            tiredofplaying = 0;
            resumed = 1;
            continue;
        }
        if (gamedone) save_game();
        free_game();
    }
    endprog("bye.");
    return 0;
}
