// What the last move did, shown on the game screen: the square it was
// placed on, the squares it changed (marked for a moment) and every
// player's change of total (floating beside the score). Nothing here
// touches the game or its log.
#ifndef MARKS_H
#define MARKS_H

#include "screen.h"
#include "vorna.h"

#define MARK_SQUARES_MS 1600   // how long changed squares are marked
#define MARK_BLINK_MS 200      // on and off in steps this long
#define MARK_DELTA_MS 2500     // how long a change of total floats

// The squares and totals before a move.
struct board_snapshot {
    int t[MAX_NUMSQ][MAX_NUMSQ];
    int w[MAX_NUMSQ][MAX_NUMSQ];
    int total[MAX_PLAYERS + 1];
};

struct move_marks {
    int last_x, last_y;  // square of the last placement; -1 for none
    unsigned char changed[MAX_NUMSQ][MAX_NUMSQ];  // type or owner changed
    int nchanged;
    int squares_since;   // ms_count when the squares were marked
    int delta[MAX_PLAYERS + 1];  // change of total by player
    int delta_since;     // ms_count when the totals changed
};

extern move_marks marks;

// A new game: nothing marked.
void marks_clear(move_marks& m);
// The changes of total stop floating (the results panel gives the totals).
void marks_stop_deltas(move_marks& m);
// The game board's squares and the players' totals as they stand.
void take_snapshot(BOARD* b, board_snapshot& s);
// After a move: marks the squares whose type or owner differ from s and the
// players whose totals changed, as of time now. (x, y) is the square a card
// was placed on, or -1 for an action card (the outline stays where it was).
void mark_changes(const board_snapshot& s, BOARD* b, int x, int y, int now, move_marks& m);

// Drawing, within the game screen's drawing: the outline of the last
// move's square and the blinking frames of the changed squares over the
// board; the floating changes of total beside the scores.
void draw_board_marks();
void draw_score_delta(int player_no, int x, int y);

// 1 while square (x, y) is shown marked at time now (the blink's on phase).
int square_mark_on(const move_marks& m, int x, int y, int now);

#endif
