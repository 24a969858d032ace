// The game's clock, ms_count: the milliseconds since it was started, in
// steps of 10, kept by a 10 ms timer.
#ifndef VORNA_GAME_CLOCK_H
#define VORNA_GAME_CLOCK_H

// Starts the clock from ms_count as it stands, without the timer.
void start_game_clock();
// Starts the clock and its timer (the timer module must be installed).
void install_game_clock();
// Sets the clock's timer in step with the library's own 10 ms pointer timer
// when the two have come apart, so that the timer thread wakes once for
// both. The library sets its timer up anew each time the pointer is shown
// again; call this in the frame step, with the pointer on the screen.
void keep_clock_in_step();

#endif
