// Start-up, the main loop, pauses and the orderly exit.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "dsound.h"
#include "qfe.h"
#include "vorna.h"

// Handles start-up, exit and the pauses timed by ms_count. The pauses keep the sound serviced, and
// game_rest also redraws the game. vorna_main installs Allegro before reading the settings, which
// come through its configuration routines, and leaves through endprog, which does not return.
volatile int ms_count = 0;
int want_to_quit = 0;
int tiredofplaying = 0;
BOARD* gameboard = nullptr;
GAMELOG* gamelog = nullptr;

void ten_ms_counter()
{
    ms_count = ms_count + 10;
}
END_OF_FUNCTION(ten_ms_counter)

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
    // Runs the clean-up that install_allegro registered through atexit.
    exit(0);
}

void clearscr()
{
    if (buffer && vorna_splash)
        blit(vorna_splash, buffer, 0, 0, 0, 0, vorna_splash->w, vorna_splash->h);
}

void game_rest(int ms)
{
    int pause_till = ms_count + ms;
    if (ai_test) {
        check_sound();
        if (gameboard) gameboard->draw();
        drawplayershand();
        if (gamelog) gamelog->draw();
        blinkmouse();
        check_sound();
        return;
    }
    // ms_count must advance while this loop runs; in steps of 10, a pause of 25 begun at 100 ends
    // at 130.
    while (ms_count < pause_till) {
        check_sound();
        if (gameboard) gameboard->draw();
        drawplayershand();
        if (gamelog) gamelog->draw();
        blinkmouse();
        check_sound();
    }
}

void game_rest_nodraw(int ms)
{
    int pause_till = ms_count + ms;
    if (ai_test) {
        check_sound();
        return;
    }
    while (ms_count < pause_till) {
        check_sound();
        // Sleeps between sound checks, as there is no drawing to do.
        rest(10);
    }
}

int vorna_main(int, char**)
{
    install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
    getstartupvals();
    printf("Startupvals OK.\n");
    endprog("bye.");
    return 0;
}
