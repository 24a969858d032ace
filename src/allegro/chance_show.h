// How the cross card's spin and games of chance are played out on the
// screen from the core's reports: the needle, the status lines and the
// pauses, step by step, on a stage of plain screen steps.
#ifndef CHANCE_SHOW_H
#define CHANCE_SHOW_H

#include "front.h"

// The screen steps a show is made of.
struct chance_stage {
    void (*status)(const char* s);  // a text in the status line
    void (*frame)();                // a frame shown (a click meanwhile asks nothing)
    void (*rest)(int ms);           // a pause with the game screen alive
    void (*rest_quiet)(int ms);     // a pause that draws nothing
    void (*wheel_open)();           // the wheel over the screen
    void (*wheel_needle)(double ang, int shown);  // the needle drawn (1) or erased (0)
    void (*wheel_close)();          // the wheel gone, what was under it back
};

// The spin: the needle turning 0.3 a step with a pause one ms longer each
// step (none when quick), the status line naming the row drawn; then the
// outcome in brackets for a while.
void play_spin(const chance_stage& st, const spin_report& r, int quick);
// The point gamble: its draws, each shown a little longer than the one
// before, then the prize.
void play_gamble(const chance_stage& st, const gamble_report& r);
// Double or nothing: the word flipping between "lose" and "win", slower each
// time; a human who stakes nothing is told what he is.
void play_double(const chance_stage& st, const double_report& r);
// The line that ends a game of chance, for a while.
void play_chance_result(const chance_stage& st, const char* line);

#endif
