// The pieces the look-ahead players ("Master", "Grandmaster") share: the
// ways a hand can be put on the board, the turn order, a position's worth
// and the answers a turn asks for.
#ifndef LOOKAHEAD_H
#define LOOKAHEAD_H

#include "vorna.h"

// One way to put a card of the hand on the board: the hand slot, the type
// that lands (a wild's element) and its multiplier.
struct board_use {
    int slot, t, m;
};

#define MAX_USES (MAX_HAND * 8)

// The seat d places after p, round the table (a skip's 2 or -2 passes one).
int next_seat(int p, int d);

// The distinct board uses of a hand (same type and multiplier once), the
// slots in the bit mask `skip` left out. Plain cards come before wilds, so
// that a wild is only spent on an element the hand does not hold.
int hand_uses(const spot* hand, unsigned skip, board_use* out);

// Puts a card of player `who` on (x, y) of trial board b, a morph's
// elements counted as 2-point cards instead of drawn.
void put_card(BOARD* b, int who, int t, int m, int x, int y);

// What the position is worth to `me`: own total less the best other total.
int margin(int me, const int* sk);

// What a hand is worth to its holder, in points: a rough price of each card
// (a natural card its points and one, a wild or a bonus 4, ...).
int cards_worth(const spot* hand);

// Master's answers to what a turn may ask (stake, cross card option and its
// targets, season), from the position; draws no random numbers.
void master_answers(ai_move& move, BOARD* brd, int mover);

// Master's choice among the action cards of a hand: 1 with move.play_card
// set when the hand holds one (they cost nothing and the mover plays again).
int master_action_card(ai_move& move, const spot* hand);

// The end of a look-ahead player's move: the use `chosen` at (x, y) written
// into the move (a wild's element too), or, when nothing could be placed
// (`chosen` null), a card that is not placed; then the note that player
// `name` moved, for the screen.
void lookahead_finish(ai_move& move, const spot* hand, const board_use* chosen, int x, int y, const char* name);

#endif
