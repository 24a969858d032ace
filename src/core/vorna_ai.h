// Computer players.
#ifndef VORNA_AI_H
#define VORNA_AI_H

#include <stdio.h>

#include <atomic>

#include "vorna.h"

#define NUM_AI_KINDS 8
// The basic kinds, those of the first release (Human, "Stoopid", "Sparky",
// "Holes", "Mega-X"): the rules signature plays these only, so that it
// speaks of the rules and not of the newer players.
#define NUM_BASIC_AI_KINDS 5

extern int ai_depth;    // computer-player calls in progress

extern ai_container ai_list[NUM_AI_KINDS];
extern const char* ai_name_list[NUM_AI_KINDS];

// The kinds in the order the set-up list shows them: Human, then the
// computer players from the weakest to the strongest. A kind's number
// (its index in ai_list, stored as player%i_ai) stays what it was.
extern const int ai_strength_order[NUM_AI_KINDS];
// The kind at position pos of that list, and the position of kind k (0 for
// a number out of range).
int ai_kind_at(int pos);
int ai_position_of(int kind);

void ai_stoopid(ai_move& move, BOARD* brd, int mover, int ai_var);
void ai_exoskeleton(ai_move& move, BOARD* brd, int mover, int ai_var);
// "Master": looks at the replies of the players after it (master.cpp).
void ai_master(ai_move& move, BOARD* brd, int mover, int ai_var);
// "Rookie": a sensible move among a few squares drawn at random (rookie.cpp).
void ai_rookie(ai_move& move, BOARD* brd, int mover, int ai_var);
// "Grandmaster": plays the game forward from its best placements
// (grandmaster.cpp).
void ai_grandmaster(ai_move& move, BOARD* brd, int mover, int ai_var);
// Grandmaster's work per move, to be tuned from outside: candidates played
// out, lines per candidate (most and fewest), trial placements a move may
// cost, plies per line (0: to the end), how sure a margin at the horizon is
// (points), the worth of a won line beside its margin, whether weak
// candidates are dropped halfway, how the players in a line choose, and
// whether the season card's choice is played forward too.
extern long gm_candidates, gm_playouts, gm_min_playouts, gm_budget, gm_horizon, gm_spread, gm_win,
    gm_halving, gm_policy, gm_hand, gm_season;
// Set from another thread, cuts a Grandmaster search short (a hint that is
// no longer wanted); the move then rests on the lines played so far.
extern std::atomic<int> gm_stop;
// Master's stake at double or nothing, given its total and the best total of
// the others.
int master_stake(int mine, int best_other);

// ---------------------------------------------------------------------------
// The look-ahead players.

// A position evaluator: the value of putting a card of type t, multiplier m,
// owned by the mover on the empty square (x, y) of the live board brd, given
// the live totals sk (one per player number 0..numplayers). Ten per point.
typedef int (*nsq_proc_t)(BOARD* brd, int mover, int* sk, int t, int m, int x, int y);

struct exoskeleton_entry {
    const char* name;
    nsq_proc_t nsq_proc;
    int NPM;        // points multiplier of the values
    int cutthroat;  // 1: play for the result when far ahead or far behind
};

#define NUM_EXOSKELETONS 3
// Indexed by the variant number of ai_exoskeleton. Not const, so that a test
// or a tool can put a wrapper around an evaluator.
extern exoskeleton_entry exoskeleton_list[NUM_EXOSKELETONS];

// Where the search writes its candidate grid (at depth 1): a file the
// front end names (the game's window: its console); null, the default, for
// no trace.
extern FILE* ai_trace;

// Trial boards made by the search and the evaluators since start-up (a
// measure of the work a move costs).
extern long ai_trials;

// Makes a trial copy of brd (counted in ai_trials).
BOARD* ai_trial_copy(BOARD* brd);
// The board to try one candidate on, counted in ai_trials: brd itself when
// it keeps a trial journal (the search's own trial board), else a copy.
// ai_trial_done takes the candidate back or deletes the copy. Until then
// brd must not be read as the position before the candidate.
BOARD* ai_trial_board(BOARD* brd);
void ai_trial_done(BOARD* brd, BOARD* trial);

// 1 (the default): the search tries its candidates on one trial board and
// takes each back from the board's journal; 0: on a fresh copy each, as a
// reference for the tests.
extern int ai_journal_trials;

// ai_trial_empties() gives the empty squares that the placement tried by the
// last evaluator call leaves, or -1 if that call tried nothing on a board
// since ai_forget_empties().
void ai_forget_empties();
int ai_trial_empties();

// The cutthroat adjustment of a board candidate's value v: with E empty
// squares before the move and N after it, a move that leaves more squares
// open than a plain placement (N > E - 1) puts off the end of the game.
// That costs a player far ahead (mode 1) and is worth something to a
// player far behind (mode 2). Mode 0 changes nothing.
int cutthroat_mode(int empties, int mine, int leader);
int cutthroat_adjust(int mode, int v, int empties, int empties_after);

int sparky_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y);
int boshika_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y);
int hole_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y);
// What a morph card on (x, y) is expected to bring, read off the live board.
int std_morph_eval(BOARD* brd, int mover, int* sk, int NPM, int x, int y);
// The safety term of square (x, y) of a trial board for the mover.
int hole_bonus(BOARD* brd, int mover, int x, int y);

#endif
