// The cross card: its priced options, the spinner's weighted draw and the two
// gambles. The rules live in cross.cpp and gamble.cpp: they draw every
// outcome themselves and hand the front end (front.h) a report of it to
// show, so they run the same without a screen.
#ifndef CROSS_H
#define CROSS_H

#include "front.h"
#include "vorna.h"

// One row of the spinner: its label, a code (the position in rows 0..12,
// 255 below them; nothing reads it) and its weight.
struct acttyp {
    char s[26];
    unsigned char c;
    signed char w;
};

#define SPINNER_ROWS 17
// Indexed by crosstyp: the outcome of a spin is the position of its row.
extern const acttyp spinner_list[SPINNER_ROWS];

// The options a cross card offers, " $0. nothing" .. "$12. cards x3"; option
// n costs n points and acts as outcome n.
#define CROSS_OPTIONS 13
extern const char* const cross_menu[CROSS_OPTIONS];

// Options offered to a player with this score: exactly those he can pay
// for, 0 for a score below 0.
int cross_option_count(int score);

// Sum of the spinner's weights.
int spinner_weight_total();
// The row a draw r (1 .. spinner_weight_total()) lands on: the first whose
// running sum of weights reaches r. Rows of weight 0 are never given.
int spin_pick(int r);

// Carries out outcome n (a crosstyp) for the current player and writes its
// message into say (may be null); spun tells a spin's outcome from an option
// bought.
void cross_act(int n, int spun, char* say);

// A spin: its draws, shown; returns the outcome drawn.
int spinner();
// The draws of a spin, from the game's random stream, without showing them.
void spin_draw(spin_report& r);
// Every natural card of the current player's hand gets multiplier mul (the
// old one is replaced); metal and special cards keep theirs.
void newmultiply(char mul);
// Adds num (may be negative) to the current player's other points.
void addpts(int num);
// The point gamble: a prize from 0 to amount, for a price of of_amount that
// was already paid. Writes the net result into say (may be null).
void gamble(int amount, int of_amount, char* say);
// Double or nothing: a stake of up to 10 points on an even chance.
void doubleornothing(char* say);

// Format of the human's stake dialog, with the limit max_bet in the label
// and in the field's range.
void stake_format(char* edit, int size, int max_bet);

#endif
