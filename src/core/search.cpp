// The look-ahead players "Sparky", "Holes" and "Mega-X": every use of every
// card in the hand is tried on a trial copy of the board and valued by the
// player kind's evaluator; the best one is played.
#include <stdio.h>
#include <string.h>

#include "vorna_ai.h"

exoskeleton_entry exoskeleton_list[NUM_EXOSKELETONS] = {
    {"sparky", sparky_eval, 10, 0},
    {"boshika", boshika_eval, 10, 0},
    {"holes", hole_eval, 10, 1},
};

FILE* ai_trace = nullptr;
int ai_journal_trials = 1;

// Appends "[%03i]" of v to p; returns the end. Done by hand: the trace is
// written for every candidate, and printf would cost as much as a trial.
static char* put_cell(char* p, int v)
{
    if (v >= 0 && v < 1000) {  // nearly every value: three digits
        p[0] = '[';
        p[1] = (char)('0' + v / 100);
        p[2] = (char)('0' + v / 10 % 10);
        p[3] = (char)('0' + v % 10);
        p[4] = ']';
        return p + 5;
    }
    char digits[12];
    int n = 0;
    unsigned u = v < 0 ? 0u - (unsigned)v : (unsigned)v;
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    int width = v < 0 ? 2 : 3;  // the sign takes one of the three places
    *p++ = '[';
    if (v < 0) *p++ = '-';
    for (int i = n; i < width; i++) *p++ = '0';
    while (n) *p++ = digits[--n];
    *p++ = ']';
    return p;
}

// Appends the heading "\ncard #%i:\n" of hand slot c; returns the end.
static char* put_card_heading(char* p, int c)
{
    memcpy(p, "\ncard #", 7);
    p += 7;
    if (c >= 10) *p++ = (char)('0' + c / 10 % 10);  // a hand has at most MAX_HAND cards
    *p++ = (char)('0' + c % 10);
    *p++ = ':';
    *p++ = '\n';
    return p;
}

// The trace of one search is gathered here and written out in one piece
// when the search ends, instead of one write per line: a card's heading and
// a row of up to 13 characters a cell for each row of the board.
#define TRACE_CARD_SIZE (16 + MAX_NUMSQ * (MAX_NUMSQ * 14 + 2))
static char trace_text[MAX_HAND * TRACE_CARD_SIZE];

// Far ahead: more points ahead than two per empty square, and five more.
// Far behind: more points behind than two per empty square.
int cutthroat_mode(int empties, int mine, int leader)
{
    if (2 * empties + 5 < mine - leader) return 1;
    if (2 * empties < leader - mine) return 2;
    return 0;
}

int cutthroat_adjust(int mode, int v, int empties, int empties_after)
{
    if (mode == 0 || empties_after < 0) return v;
    int reopened = empties_after - (empties - 1);
    if (reopened <= 0) return v;
    return mode == 1 ? v - 30 * reopened : v + 40 * reopened;
}

// The first slot before c holding a card of the same type and multiplier
// as slot c, or -1.
static int same_card_before(const spot* hand, int c)
{
    for (int e = 0; e < c; e++)
        if (hand[e].t == hand[c].t && hand[e].m == hand[c].m) return e;
    return -1;
}

// Value of playing season s: the score swing on a trial copy.
static int try_season(BOARD* brd, int mover, int* sk, int s)
{
    BOARD* trial = ai_trial_board(brd);
    trial->season_change(s);
    trial->rescore();
    int sk_prime[MAX_PLAYERS + 1];
    trial->save_scores(sk_prime);
    ai_trial_done(brd, trial);
    int v = sk_prime[mover] - sk[mover];
    for (int i = 1; i <= numplayers; i++)
        if (i != mover) v += sk[i] - sk_prime[i];
    return 10 * v;
}

void ai_exoskeleton(ai_move& move, BOARD* brd, int mover, int ai_var)
{
    ai_depth++;
    // A legal random move, and every answer filled in.
    ai_stoopid(move, brd, mover, 0);

    int sk[MAX_PLAYERS + 1];
    brd->save_scores(sk);
    for (int p = 1; p <= numplayers; p++)
        if (p != mover && sk[p] > sk[move.worst_enemy]) move.worst_enemy = p;

    if (ai_var < 0 || ai_var >= NUM_EXOSKELETONS) ai_var = 0;
    nsq_proc_t eval = exoskeleton_list[ai_var].nsq_proc;
    const int top_level = ai_depth == 1;
    char* trace = top_level && ai_trace ? trace_text : nullptr;  // where the trace goes on
    int legal_move = -200;
    const spot* hand = player[mover].got;

    // Candidates are tried on one trial board of the search's own, each taken
    // back from its journal before the next (or, as a reference, each on a
    // fresh copy of brd).
    BOARD* work = brd;
    if (ai_journal_trials) {
        work = brd->copy();
        work->begin_trial();
    }

    // A player far ahead wants the game over, one far behind wants it to
    // last: board candidates are adjusted by how many squares they leave open.
    int empties = brd->empty_squares(), mode = 0;
    if (exoskeleton_list[ai_var].cutthroat)
        mode = cutthroat_mode(empties, sk[mover], sk[move.worst_enemy]);

    // What each board card of the hand was worth on each empty square: a
    // card the same as one before it (type and multiplier) is worth the
    // same everywhere, and is not tried again.
    int worth[MAX_HAND][MAX_NUMSQ * MAX_NUMSQ];

    for (int c = 0; c < piecesowned; c++) {
        int t = hand[c].t;
        int m = hand[c].m;
        if (trace) trace = put_card_heading(trace, c);

        if (top_level && (t == bonus || t == skip || (t == reverse && legal_move < 100))) {
            move.play_card = c;
            move.play_x = move.play_y = -1;
            legal_move = 100;
        } else if (top_level && t == cross && legal_move < 50) {
            move.play_card = c;
            move.play_x = move.play_y = -1;
            legal_move = 50;
        } else if (t > none && t < wild) {
            const int same = same_card_before(hand, c);
            for (int y = 0; y < numsq; y++) {
                char* end = trace;
                for (int x = 0; x < numsq; x++) {
                    if (brd->whatis(x, y) != none) {
                        if (trace) {
                            memcpy(end, "[...]", 5);
                            end += 5;
                        }
                        continue;
                    }
                    int v;
                    if (same >= 0) {
                        v = worth[same][y * MAX_NUMSQ + x];
                    } else {
                        if (mode) ai_forget_empties();
                        v = eval(work, mover, sk, t, m, x, y);
                        if (mode) v = cutthroat_adjust(mode, v, empties, ai_trial_empties());
                    }
                    worth[c][y * MAX_NUMSQ + x] = v;
                    if (trace) end = put_cell(end, v);
                    if (v > legal_move) {
                        move.play_card = c;
                        move.play_x = x;
                        move.play_y = y;
                        legal_move = v;
                    }
                }
                if (trace) {
                    *end++ = '\n';
                    trace = end;
                }
            }
        } else if (t == wild) {
            for (int e = wind; e <= metal; e++) {
                int held = 0;
                for (int h = 0; h < piecesowned; h++)
                    if (hand[h].t == e) held = 1;
                if (held) continue;
                for (int y = 0; y < numsq; y++)
                    for (int x = 0; x < numsq; x++) {
                        if (brd->whatis(x, y) != none) continue;
                        if (mode) ai_forget_empties();
                        int v = eval(work, mover, sk, e, 1, x, y);
                        if (mode) v = cutthroat_adjust(mode, v, empties, ai_trial_empties());
                        if (v > legal_move) {
                            move.play_card = c;
                            move.play_x = x;
                            move.play_y = y;
                            move.wild_choice = e;
                            legal_move = v;
                        }
                    }
            }
        } else if (t == schange) {
            for (int s = 1; s <= 4; s++) {
                int v = try_season(work, mover, sk, s);
                if (v > legal_move) {
                    move.play_card = c;
                    move.season_choice = s;
                    legal_move = v;
                }
            }
        }
        // Below the top level, cross, skip, reverse and bonus bring nothing.
    }
    if (work != brd) delete work;
    if (trace) fwrite(trace_text, 1, trace - trace_text, ai_trace);
    ai_depth--;
}
