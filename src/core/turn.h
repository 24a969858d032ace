// The turn flow: whose move, a move carried out, the end of a game, and the
// small mappings behind the answers a turn asks for.
#ifndef TURN_H
#define TURN_H

#include "vorna.h"

// The answers of a card that asks for an element (a wild, the cross
// card's clearing): a human's from the front end (the argument is unused),
// and any value made an element (wind for one that is not).
int ask_element(int);
int element_only(int e);

// Player number chosen at position pos of the opponent list, which lists
// players 1..numplayers without `mover`.
int enemy_at(int pos, int mover);

// The end of a full game: fills `msg` (size bytes) with "%s wins!" or
// "tied game." from the players' totals and returns the number of the player
// who first reached the best total (0 when nobody rose above 0); on a tie
// that player's kind still picks the music. `tie` gets 1 for a tied game.
int game_result(char* msg, int size, int& tie);

// The players in the order of the results panel: best total first, equal
// totals in player number order. order gets numplayers entries; place[i]
// is the place of order[i] (1 for the best; equal totals share a place).
void rank_players(int* order, int* place);

#endif
