// A human's turn on the game's screen. (Which square or card a click is on:
// layout.h.)
#ifndef HUMAN_TURN_H
#define HUMAN_TURN_H

#include "front.h"
#include "vorna.h"

// A human's move (game_front::ask.move).
human_move screen_ask_move();

// The hand slot shown chosen: during a human's turn the card he picked so
// far, else the game's choice.
int shown_choice();
// During a human's turn: the card in slot is shown chosen (a hint).
void pick_card(int slot);

#endif
