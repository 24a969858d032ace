// A human's turn on the game's screen. (Which square or card a click is on:
// layout.h.)
#ifndef HUMAN_TURN_H
#define HUMAN_TURN_H

#include "vorna.h"

// A human's move (game_front::ask_move).
int screen_ask_move(int& deal_col, int& deal_row);

#endif
