// Hit tests of the game screen and the small mappings behind the prompts.
// They are plain functions of their arguments so they can be checked without
// a screen.
#ifndef TURN_H
#define TURN_H

#include "vorna.h"

// Board square under pixel (px, py) on a board of nsq x nsq squares whose
// pictures are pw x ph (cell pitch pw + 6 by ph + 6, origin left, top).
// Returns 1 and sets x, y if the pixel is on the board, else 0.
int board_square_at(int px, int py, int pw, int ph, int nsq, int& x, int& y);

// Hand slot under pixel (px, py) in a hand row whose top is row_top, with
// `hand` cards starting at player_cards_left. Returns 1 and sets slot, else 0.
int hand_slot_at(int px, int py, int pw, int ph, int row_top, int hand, int& slot);

// Player number chosen at position pos of the opponent list, which lists
// players 1..numplayers without `mover`.
int enemy_at(int pos, int mover);

// Answer of the yes/no box for a click at (px, py) when the box is centred
// on (cx, cy): 1 yes, 0 no, -1 when the click misses the button row.
int askyn_answer_at(int px, int py, int cx, int cy);

// The end of a full game: fills `msg` (size bytes) with "%s wins!" or
// "tied game." from the players' totals and returns the number of the player
// who first reached the best total (0 when nobody rose above 0); on a tie
// that player's kind still picks the music. `tie` gets 1 for a tied game.
int game_result(char* msg, int size, int& tie);

// The players in the order of the results panel: best total first, equal
// totals in player number order. order gets numplayers entries; place[i]
// is the place of order[i] (1 for the best; equal totals share a place).
void rank_players(int* order, int* place);

// Shows the results panel over the final board until a click or a key.
void show_results();

#endif
