// A human's turn on the game's screen, the answer of the yes/no box and the
// results panel. (Which square or card a click is on: layout.h.)
#ifndef HUMAN_TURN_H
#define HUMAN_TURN_H

#include "front.h"
#include "vorna.h"

// Answer of the yes/no box for a click at (px, py) when the box is centred
// on (cx, cy): 1 yes, 0 no, -1 when the click misses the button row.
int askyn_answer_at(int px, int py, int cx, int cy);

// Shows the results panel over the final board until a click or a key.
void show_results();

// A human's move (game_front::ask.move).
human_move screen_ask_move();

// The hand slot shown chosen: during a human's turn the card he picked so
// far, else the game's choice.
int shown_choice();
// During a human's turn: the card in slot is shown chosen (a hint).
void pick_card(int slot);

#endif
