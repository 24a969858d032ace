// A human's turn on the game's screen, the hit tests of its clicks and the
// results panel. The hit tests are plain functions of their arguments so
// they can be checked without a screen.
#ifndef HUMAN_TURN_H
#define HUMAN_TURN_H

#include "vorna.h"

// Board square under pixel (px, py) on a board of nsq x nsq squares whose
// pictures are pw x ph (cell pitch pw + 6 by ph + 6, origin left, top).
// Returns 1 and sets x, y if the pixel is on the board, else 0.
int board_square_at(int px, int py, int pw, int ph, int nsq, int& x, int& y);

// Hand slot under pixel (px, py) in a hand row whose top is row_top, with
// `hand` cards starting at player_cards_left. Returns 1 and sets slot, else 0.
int hand_slot_at(int px, int py, int pw, int ph, int row_top, int hand, int& slot);

// Answer of the yes/no box for a click at (px, py) when the box is centred
// on (cx, cy): 1 yes, 0 no, -1 when the click misses the button row.
int askyn_answer_at(int px, int py, int cx, int cy);

// Shows the results panel over the final board until a click or a key.
void show_results();

// A human's move (game_front::ask_move).
int screen_ask_move(int& deal_col, int& deal_row);

#endif
