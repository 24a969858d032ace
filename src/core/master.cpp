// "Master": the computer player that looks past its own move. Every hand is
// on the table, so for its most promising moves it plays out the replies of
// the players after it (each taking the move that is best by its own one-move
// value) and, against a single rival, its own next move, and keeps the move
// that leaves it furthest ahead of the best of the others. Action cards are
// played first; the cross card's options are valued by their price and the
// spinner's odds.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "cross.h"
#include "front.h"
#include "lookahead.h"
#include "vorna_ai.h"

namespace {

// A candidate placement of the mover.
struct placement {
    int v;  // stage-one value, ten per point
    int use;
    int x, y;
};

const int nbr[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Work limits. The look at the replies costs about (own candidates) x
// (players looked at) x (their uses) x (empty squares) trial placements;
// the number of own candidates is cut so that this stays near the budget.
const int W1_MAX = 24;  // own candidates looked at beyond one move
const int W1_MIN = 4;
const long TRIAL_BUDGET = 24000;
const int MAX_REPLIERS = 3;  // players after the mover whose replies are played out
// Plies of the line against a single rival: his reply and the mover's next
// move (longer lines of best one-move gains were found to play worse).
const int PLIES_TWO = 2;

}  // namespace

int next_seat(int p, int d)
{
    p += d;
    while (p > numplayers) p -= numplayers;
    while (p < 1) p += numplayers;
    return p;
}

// The distinct board uses of a hand (same type and multiplier once), the
// slots in the bit mask `skip` left out. Plain cards come before wilds, so
// that a wild is only spent on an element the hand does not hold.
int hand_uses(const spot* hand, unsigned skip, board_use* out)
{
    int n = 0;
    for (int pass = 0; pass < 2; pass++)
        for (int c = 0; c < piecesowned; c++) {
            if (skip & (1u << c)) continue;
            int t = hand[c].t, m = hand[c].m;
            if (t == none || !is_board_card(t) || (t == wild) != (pass == 1)) continue;
            int lo = t, hi = t;
            if (t == wild) {
                lo = wind;
                hi = metal;
                m = 1;
            }
            for (int e = lo; e <= hi; e++) {
                int dup = 0;
                for (int k = 0; k < n; k++)
                    if (out[k].t == e && out[k].m == m) dup = 1;
                if (!dup) out[n++] = {c, e, m};
            }
        }
    return n;
}

// Puts a card of player `who` on (x, y) of trial board b. A morph turns its
// natural neighbours into random elements of its owner and is itself gone
// when it had a neighbour; a trial cannot draw those elements (that would
// take numbers from the game's random stream), so each counts as a 2-point
// card, the average of the elements.
void put_card(BOARD* b, int who, int t, int m, int x, int y)
{
    if (t != morph) {
        spot c = emptysq;
        c.t = (ptyp)t;
        c.w = who;
        c.m = m;
        b->put_spot(c, x, y);
        return;
    }
    int any = 0;
    for (int i = 0; i < 4; i++) {
        int nx = x + nbr[i][0], ny = y + nbr[i][1], off;
        spot n = b->get_spot(nx, ny, off);
        if (off || n.t == none) continue;
        any = 1;
        if (n.t >= wind && n.t <= metal) {
            n.t = fire;
            n.w = who;
            b->set_spot(nx, ny, n);
        }
    }
    if (!any) {
        spot c = emptysq;
        c.t = fire;
        c.w = who;
        c.m = m;
        b->set_spot(x, y, c);
    }
    b->rescore();
}

namespace {

// The mover's gain plus every other player's loss.
int swing(int who, const int* before, const int* after)
{
    int v = after[who] - before[who];
    for (int i = 1; i <= numplayers; i++)
        if (i != who) v += before[i] - after[i];
    return v;
}

}  // namespace

// What the position is worth to `me`: own total less the best other total.
int margin(int me, const int* sk)
{
    int best = -1000000;
    for (int i = 1; i <= numplayers; i++)
        if (i != me && sk[i] > best) best = sk[i];
    return sk[me] - best;
}

namespace {

// The best move of player `who` with the uses u[0..n) on trial board b,
// which must keep a journal, by its one-move value: the points won and lost
// (a single rival is taken to guard his cards as "Holes" does, which foretold
// the replies of the basic computer players best). The move is left on the board when
// `apply`, and b's journal starts afresh after it. Returns the hand slot
// played, -1 when there is no empty square.
int best_reply(BOARD* b, int who, const board_use* u, int n, int apply)
{
    int before[MAX_PLAYERS + 1], after[MAX_PLAYERS + 1];
    b->save_scores(before);
    int best = -1000000, bu = -1, bx = -1, by = -1;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            if (b->whatis(x, y) != none) continue;
            for (int k = 0; k < n; k++) {
                int v;
                if (numplayers == 2 && u[k].t != morph) {
                    // A single rival is expected to guard his cards too.
                    v = hole_eval(b, who, before, u[k].t, u[k].m, x, y);
                } else {
                    ai_trials++;
                    put_card(b, who, u[k].t, u[k].m, x, y);
                    b->save_scores(after);
                    b->undo_trial();
                    v = 10 * swing(who, before, after);
                }
                if (v > best) {
                    best = v;
                    bu = k;
                    bx = x;
                    by = y;
                }
            }
        }
    if (bu < 0) return -1;
    if (apply) {
        put_card(b, who, u[bu].t, u[bu].m, bx, by);
        b->begin_trial();
    }
    return u[bu].slot;
}

}  // namespace

int cards_worth(const spot* hand)
{
    int v = 0;
    for (int c = 0; c < piecesowned; c++) {
        const spot& s = hand[c];
        if (s.t >= wind && s.t <= metal)
            v += card_points[s.t] * s.m + 1;
        else if (s.t == wild || s.t == bonus)
            v += 4;
        else if (s.t == ltning || s.t == morph || s.t == cross)
            v += 2;
        else if (s.t != xenon && s.t != anti)
            v += 1;
    }
    return v;
}

namespace {

int hand_worth(int who)
{
    return cards_worth(player[who].got);
}

// The change of `me`'s margin (points) when `change` is made to a trial copy
// of the board.
template <class F>
int margin_change(BOARD* brd, int me, F change)
{
    int before[MAX_PLAYERS + 1], after[MAX_PLAYERS + 1];
    brd->save_scores(before);
    BOARD* t = ai_trial_copy(brd);
    change(t);
    t->save_scores(after);
    delete t;
    return margin(me, after) - margin(me, before);
}

// The margin change (points) that clearing element e brings `me`.
int clear_value(BOARD* brd, int me, int e)
{
    return margin_change(brd, me, [e](BOARD* t) { t->clear_of(e); });
}

// Expected gain per move of a player, used to price a hand of xenon.
const int MOVE_GAIN = 3;

struct cross_plan {
    int option;         // menu entry to buy
    int value;          // its expected worth less its price, points x 10
    int worst_enemy, swap_with, hate_element;
};

// Values every option of the cross card for `me` and picks the best one.
cross_plan plan_cross(BOARD* brd, int me, const int* sk)
{
    cross_plan cp = {0, 0, 0, 0, wind};
    int others = numplayers - 1;
    // The enemy to hit: the best placed one; to swap with: the best hand.
    int leader = 0, rich = 0;
    for (int p = 1; p <= numplayers; p++) {
        if (p == me) continue;
        if (!leader || sk[p] > sk[leader]) leader = p;
        if (!rich || hand_worth(p) > hand_worth(rich)) rich = p;
    }
    cp.worst_enemy = leader;
    cp.swap_with = rich;
    int best_clear = -1000, e_best = wind;
    for (int e = wind; e <= metal; e++) {
        int v = clear_value(brd, me, e);
        if (v > best_clear) {
            best_clear = v;
            e_best = e;
        }
    }
    cp.hate_element = e_best;

    // A hand of xenon costs its holder the moves it takes to play it out.
    int empties = brd->empty_squares();
    int xen_moves = std::min(piecesowned, empties / numplayers + 1);
    int xenon_one = 10 * xen_moves * MOVE_GAIN / others;  // one of `others` rivals held back
    int xenon_all = 10 * xen_moves * MOVE_GAIN;
    // Multipliers pay on the natural cards of the hand as they are placed
    // (the cross card itself is replaced by an unknown card).
    int x2 = 0, x3 = 0;
    for (int c = 0; c < piecesowned; c++) {
        const spot& s = player[me].got[c];
        if (s.t >= wind && s.t < metal) {
            x2 += card_points[s.t] * (2 - s.m);
            x3 += card_points[s.t] * (3 - s.m);
        }
    }
    x2 = x2 * 7;  // x 10, less a share for cards lost later
    x3 = x3 * 7;
    int mine = hand_worth(me) - 2;  // without the cross card
    int swap = 10 * (hand_worth(rich) - mine);
    if (numplayers == 2) swap *= 2;  // what he loses counts as much as what I get
    int clear = 10 * std::max(0, best_clear);

    // Outcome values before any price, ten per point.
    int val[SPINNER_ROWS] = {0};
    val[ct_one_xenon] = xenon_one;
    val[ct_x2] = std::max(0, x2);
    val[ct_new_hand] = 0;
    val[ct_swap_cards] = std::max(0, swap);
    val[ct_gamble12] = 60;
    val[ct_three_wilds] = 0;
    val[ct_all_xenon] = xenon_all;
    val[ct_clear] = clear;
    val[ct_gamble18] = 90;
    val[ct_two_lightnigs] = 10;
    val[ct_x3] = std::max(0, x3);
    val[ct_plus_two] = 20;
    val[ct_plus_five] = 50;
    val[ct_plus_ten] = 100;
    val[ct_double_or_nothing] = 0;
    // A spin: the weighted mean of the outcomes.
    long spin = 0;
    for (int n = 0; n < SPINNER_ROWS; n++) spin += (long)spinner_list[n].w * val[n];
    val[ct_random] = (int)(spin / spinner_weight_total());

    // Against several rivals an option that costs points was found to cost
    // more than it brings (it pays for hurting one of them, or for a guess at
    // a hand): there only the spin is bought, when its odds pay.
    int count = cross_option_count(sk[me]);
    if (numplayers > 2) count = std::min(count, 2);
    for (int o = 1; o < count; o++) {
        int v = val[o] - 10 * o;
        // Estimates are rough: an option must clearly pay for itself.
        if (v > cp.value + 10) {
            cp.value = v;
            cp.option = o;
        }
    }
    return cp;
}

// Value of season s for `me`: the margin change, ten per point.
int season_value(BOARD* brd, int me, int s)
{
    return 10 * margin_change(brd, me, [s](BOARD* t) {
               t->season_change(s);
               t->rescore();
           });
}

}  // namespace

int master_stake(int mine, int best_other)
{
    // Double or nothing is an even chance: it only spreads the result. A
    // player behind wants the spread, one ahead does not.
    return mine < best_other ? 10 : 0;
}

void master_answers(ai_move& move, BOARD* brd, int mover)
{
    int sk[MAX_PLAYERS + 1];
    brd->save_scores(sk);
    int best_other = -1;
    for (int p = 1; p <= numplayers; p++)
        if (p != mover && sk[p] > best_other) best_other = sk[p];
    move.gamble_choice = master_stake(sk[mover], best_other);

    cross_plan cp = plan_cross(brd, mover, sk);
    move.cross_choice = cp.option;
    move.worst_enemy = cp.worst_enemy;
    move.swap_with = cp.swap_with;
    move.hate_element = cp.hate_element;
    int best_season = 0, season_v = 0;
    for (int s = 1; s <= 4; s++) {
        int v = season_value(brd, mover, s);
        if (v > season_v) {
            season_v = v;
            best_season = s;
        }
    }
    move.season_choice = best_season;
}

int master_action_card(ai_move& move, const spot* hand)
{
    // Action cards cost nothing and the mover plays again: they go first.
    static const int order[5] = {bonus, skip, cross, schange, reverse};
    for (int k = 0; k < 5; k++)
        for (int c = 0; c < piecesowned; c++)
            if (hand[c].t == order[k]) {
                move.play_card = c;
                move.play_x = move.play_y = -1;
                return 1;
            }
    return 0;
}

void lookahead_finish(ai_move& move, const spot* hand, const board_use* chosen, int x, int y, const char* name)
{
    if (chosen) {
        move.play_card = chosen->slot;
        move.play_x = x;
        move.play_y = y;
        if (hand[chosen->slot].t == wild) move.wild_choice = chosen->t;
    } else {
        // No square free (or nothing to place): a card that is not placed.
        for (int c = 0; c < piecesowned; c++)
            if (is_action_card(hand[c].t)) move.play_card = c;
    }
    if (ai_depth == 1) game_ui.show.computer_move({name, move.play_card, piecesowned, move.play_x, move.play_y});
}

void ai_master(ai_move& move, BOARD* brd, int mover, int /*ai_var*/)
{
    ai_depth++;
    // Every answer filled in.
    ai_stoopid(move, brd, mover, 0);
    master_answers(move, brd, mover);
    const spot* hand = player[mover].got;
    if (master_action_card(move, hand)) {
        ai_depth--;
        return;
    }
    int sk[MAX_PLAYERS + 1];
    brd->save_scores(sk);

    board_use uses[MAX_USES];
    int nuses = hand_uses(hand, 0, uses);
    BOARD* work = brd->copy();
    work->begin_trial();

    // Stage one: every placement, valued on its own.
    static placement cand[MAX_USES * MAX_NUMSQ * MAX_NUMSQ];
    int ncand = 0;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            if (brd->whatis(x, y) != none) continue;
            for (int k = 0; k < nuses; k++) {
                int v = hole_eval(work, mover, sk, uses[k].t, uses[k].m, x, y);
                cand[ncand++] = {v, k, x, y};
            }
        }

    const board_use* chosen = nullptr;
    int cx = -1, cy = -1;
    if (ncand > 0) {
        std::stable_sort(cand, cand + ncand, [](const placement& a, const placement& b) { return a.v > b.v; });

        // The line played out after each candidate: the players after the
        // mover in turn order, each taking its best one-move gain with what
        // is left of its hand. Against one rival the mover's own next move
        // ends the line; at a bigger table the next players' replies do.
        int seq[2 * MAX_PLAYERS], nseq = 0;
        int plies = numplayers == 2 ? PLIES_TWO : std::min(MAX_REPLIERS, numplayers - 1);
        int p = mover, d = playdir;
        while (nseq < plies) {
            p = next_seat(p, d);
            if (d == 2 || d == -2) d /= 2;
            seq[nseq++] = p;
        }
        long per_cand = 1;
        int empties = brd->empty_squares();
        for (int i = 0; i < nseq; i++) {
            board_use tmp[MAX_USES];
            per_cand += (long)hand_uses(player[seq[i]].got, 0, tmp) * empties;
        }
        int w1 = (int)(TRIAL_BUDGET / per_cand);
        w1 = std::max(W1_MIN, std::min(W1_MAX, w1));
        w1 = std::min(w1, ncand);

        int best_v = -1000000000, best = 0;
        int before[MAX_PLAYERS + 1], after[MAX_PLAYERS + 1], end[MAX_PLAYERS + 1];
        brd->save_scores(before);
        for (int i = 0; i < w1; i++) {
            const board_use& u = uses[cand[i].use];
            ai_trials++;
            put_card(work, mover, u.t, u.m, cand[i].x, cand[i].y);
            work->save_scores(after);
            int own = 10 * swing(mover, before, after);
            int shape = cand[i].v - own;  // what the one-move value adds for the shape
            memcpy(end, after, sizeof end);
            if (work->empty_squares() > 0) {
                BOARD* line = work->copy();
                line->begin_trial();
                unsigned played[MAX_PLAYERS + 1] = {0};
                played[mover] = 1u << u.slot;
                for (int s = 0; s < nseq && line->empty_squares() > 0; s++) {
                    int who = seq[s];
                    board_use lu[MAX_USES];
                    int ln = hand_uses(player[who].got, played[who], lu);
                    int slot = best_reply(line, who, lu, ln, 1);
                    if (slot >= 0) played[who] |= 1u << slot;
                }
                line->save_scores(end);
                delete line;
            }
            work->undo_trial();
            int v = 10 * margin(mover, end) + shape;
            if (v > best_v) {
                best_v = v;
                best = i;
            }
        }
        chosen = &uses[cand[best].use];
        cx = cand[best].x;
        cy = cand[best].y;
    }
    delete work;
    lookahead_finish(move, hand, chosen, cx, cy, "Master");
    ai_depth--;
}
