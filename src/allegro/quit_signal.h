// A logout, a Ctrl+C in the terminal or a kill: SIGTERM, SIGHUP and SIGINT
// end the game as the quit question's "yes" does, saving its complete
// turns, without asking.
#ifndef QUIT_SIGNAL_H
#define QUIT_SIGNAL_H

#include <signal.h>

// The signal that asked the game to end, 0 while none has.
extern volatile sig_atomic_t quit_signal;

// Catches the three signals: each sets quit_signal and want_to_quit, so
// that the loops that watch the close button stop too.
void install_quit_signals();

// When a signal came: says so on the console, saves the game and ends the
// program. Returns at once when none came.
void leave_if_signalled();

#endif
