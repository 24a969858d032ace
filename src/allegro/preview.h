// What placing a card would do: tried on a trial copy of the board, as the
// computer players try their moves, and shown over the game screen while a
// human points at an empty square with a board card chosen. Neither the
// game board, the players nor the random stream are touched.
#ifndef PREVIEW_H
#define PREVIEW_H

#include <stdint.h>

#include "screen.h"
#include "vorna.h"

struct placement_preview {
    int x, y;            // the square tried
    int random;          // 1 when part of the outcome is left to chance
    int unknown;         // 1 when nothing can be told in advance (a wild card)
    unsigned char changed[MAX_NUMSQ][MAX_NUMSQ];  // type or owner would change
    int result[MAX_NUMSQ][MAX_NUMSQ];  // what a changed square would hold;
                                       // morph for a random element
    int nchanged;
    int delta_lo[MAX_PLAYERS + 1];  // change of each player's total: the
    int delta_hi[MAX_PLAYERS + 1];  // least and the most it can be
};

// Tries `card` (its type, owner and multiplier) on square (x, y) of a trial
// copy of b. Returns 0 (and leaves pv alone) when the square is off the
// board or taken, or the card is not a board card; else 1.
int preview_placement(BOARD* b, const spot& card, int x, int y, placement_preview& pv);

// Turned on by a human's turn while it waits for a click; the game screen
// then shows the preview for the square under the pointer or the cursor.
extern int preview_on;
// Once a frame, before the game screen is drawn: the preview for the square
// under the pointer or the keyboard cursor, if any.
void update_preview();
// A hint's placement: `card` on (x, y) is shown as the preview until the
// pointer moves or preview_unpin() is called.
void preview_pin(const spot& card, int x, int y);
void preview_unpin();
// Stands for the preview shown (0 for none), for the game screen's key.
uint64_t preview_key();
// Drawing, within the game screen: the squares a placement there would
// change over the board; the changes of total beside the scores.
void draw_preview_board();
// 1 and the text when player c's total would change ("+4", "+2..+8").
int preview_delta_text(int c, char* out, int size);

#endif
