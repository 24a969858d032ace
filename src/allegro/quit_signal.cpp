// SIGTERM, SIGHUP and SIGINT end the game with its save: see quit_signal.h.
#include "quit_signal.h"

#include <stdio.h>
#include <string.h>

#include "savegame.h"
#include "screen.h"
#include "vorna.h"

// Signal handling is split in two: the handler leaves only flags, and leave_if_signalled, called
// from ordinary code, does the printing, saving and ending, which a signal handler must not do.
volatile sig_atomic_t quit_signal = 0;

static void on_quit_signal(int sig)
{
    quit_signal = sig;
    want_to_quit = 1;
}

void install_quit_signals()
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets many interrupted system calls carry on instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void leave_if_signalled()
{
    int sig = quit_signal;
    if (!sig) return;
    const char* name = sig == SIGTERM ? "SIGTERM" : sig == SIGHUP ? "SIGHUP" : sig == SIGINT ? "SIGINT" : "a signal";
    printf("Vorna: %s received: the game is saved and closed.\n", name);
    tiredofplaying = 1;
    save_game();
    free_game();
    endprog("bye.");
}
