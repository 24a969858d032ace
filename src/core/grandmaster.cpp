// "Grandmaster": the computer player that plays the game forward. Its most
// promising placements (by Master's one-move value) are each played out many
// times a few turns ahead (gm_horizon plies; lines that went to the end of
// the game were found noisier and weaker): the cards still to be drawn are
// dealt at random, the same deals for every candidate, and every player
// moves as Master expects them to, by its guarded one-move value. The
// placement with the best average margin is played, the weaker half of the
// candidates dropped after each round of lines. Its answers to the cross
// card and the stakes are Master's, and so is the season unless gm_season
// is set: then each season that changes the board, and no change, is played
// forward from the mover's own next placement, as a season often pays only
// with the card put down after it (over 1,000 games it played as well as
// Master's season, no better, so it is not the default).
//
// It takes no number from the game's random stream: its own generator is
// seeded from the game's seed and the position, so a seeded game plays out
// the same, card for card, and the same position gets the same move.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "lookahead.h"
#include "vorna_ai.h"

long gm_candidates = 12;
long gm_playouts = 16;
long gm_min_playouts = 4;
long gm_budget = 800000;
long gm_horizon = 6;
long gm_spread = 4;
long gm_win = 0;
long gm_halving = 1;
long gm_policy = 1;
long gm_hand = 0;
long gm_season = 0;
std::atomic<int> gm_stop{0};

namespace {

// The search's own random numbers (splitmix64).
struct gm_rng {
    unsigned long long s;
    unsigned next()
    {
        unsigned long long z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return (unsigned)((z ^ (z >> 31)) >> 32);
    }
    int below(int n) { return (int)(next() % (unsigned)n); }
};

unsigned long long mix(unsigned long long h, long long v)
{
    h ^= (unsigned long long)v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Whether two boards hold the same cards, owners and multipliers.
bool same_squares(BOARD* a, BOARD* b)
{
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            int off;
            spot s = a->get_spot(x, y, off), t = b->get_spot(x, y, off);
            if (s.t != t.t || s.w != t.w || s.m != t.m) return false;
        }
    return true;
}

// The seed of a position: the game's seed, the board, the hands, whose turn.
unsigned long long position_seed(BOARD* brd, int me)
{
    unsigned long long h = mix(0x5151, (long long)last_seed);
    h = mix(h, me);
    h = mix(h, playdir);
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            int off;
            spot s = brd->get_spot(x, y, off);
            h = mix(h, s.t * 64 + s.w * 8 + s.m);
        }
    for (int p = 1; p <= numplayers; p++) {
        h = mix(h, player[p].otr);
        for (int c = 0; c < piecesowned; c++) h = mix(h, player[p].got[c].t * 8 + player[p].got[c].m);
    }
    return h;
}

// A card as the deck deals it.
spot deal(gm_rng& r, int who)
{
    spot c = emptysq;
    int t = r.below(34) + 1;
    if (t > 17) t = t % 6 + 1;
    int m = r.below(18) + 1;
    if (m > 3 || t > 6) m = 1;
    c.t = (ptyp)t;
    c.w = who;
    c.m = m;
    return c;
}

const int nbr[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// One continuation of the game: a trial board and everything a turn needs
// beside it. Its copy of the hands and the points from the hand (bonus
// cards) live here, the player table is only read.
struct line_state {
    BOARD* b;
    spot hand[MAX_PLAYERS + 1][MAX_HAND];
    int extra[MAX_PLAYERS + 1];  // points won off the board since the start
    int who, dir;
};

// Puts a card on the line's board; a morph's squares get their elements from
// the line's own generator.
void line_put(line_state& L, gm_rng& r, int who, int t, int m, int x, int y)
{
    spot c = emptysq;
    c.t = (ptyp)t;
    c.w = who;
    c.m = m;
    L.b->put_spot(c, x, y);
    if (t != morph) return;
    int changed = 0;
    for (int i = 0; i < 5; i++) {
        int nx = x + nbr[i][0], ny = y + nbr[i][1], off;
        spot s = L.b->get_spot(nx, ny, off);
        if (off || s.t != morph) continue;
        s.t = (ptyp)(r.below(6) + 1);
        L.b->set_spot(nx, ny, s);
        changed = 1;
    }
    if (changed) L.b->rescore();
}

void line_next(line_state& L)
{
    L.who = next_seat(L.who, L.dir);
    if (L.dir == 2 || L.dir == -2) L.dir /= 2;
}

// Plays the action cards of the player to move as Master would: each one
// first, replaced from the deck. Returns when the hand holds none.
void line_actions(line_state& L, gm_rng& r)
{
    for (int guard = 0; guard < 16; guard++) {
        spot* h = L.hand[L.who];
        int slot = -1;
        static const int order[5] = {bonus, skip, cross, schange, reverse};
        for (int k = 0; k < 5 && slot < 0; k++)
            for (int c = 0; c < piecesowned; c++)
                if (h[c].t == order[k]) {
                    slot = c;
                    break;
                }
        if (slot < 0) return;
        int t = h[slot].t;
        h[slot] = deal(r, L.who);
        if (t == bonus) L.extra[L.who] += 5;
        if (t == skip && (L.dir == 1 || L.dir == -1)) L.dir *= 2;
        if (t == reverse) L.dir = -L.dir;
        // A cross card or a season is worth about nothing on average.
    }
}

// The best placement of the player to move by its one-move value (Master's
// guess at every player), played on the line. 0 when the board is full.
int line_place(line_state& L, gm_rng& r)
{
    int who = L.who;
    board_use u[MAX_USES];
    int n = hand_uses(L.hand[who], 0, u);
    if (n == 0) return 0;
    int sk[MAX_PLAYERS + 1];
    L.b->save_scores(sk);
    int best = -1000000000, bu = -1, bx = -1, by = -1;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            if (L.b->whatis(x, y) != none) continue;
            for (int k = 0; k < n; k++) {
                ai_trials++;
                int v;
                if (gm_policy) {
                    v = hole_eval(L.b, who, sk, u[k].t, u[k].m, x, y);
                } else {
                    line_put(L, r, who, u[k].t, u[k].m, x, y);
                    int after[MAX_PLAYERS + 1];
                    L.b->save_scores(after);
                    L.b->undo_trial();
                    v = after[who] - sk[who];
                    for (int p = 1; p <= numplayers; p++)
                        if (p != who) v += sk[p] - after[p];
                }
                if (v > best) {
                    best = v;
                    bu = k;
                    bx = x;
                    by = y;
                }
            }
        }
    if (bu < 0) return 0;
    line_put(L, r, who, u[bu].t, u[bu].m, bx, by);
    L.b->begin_trial();
    L.hand[who][u[bu].slot] = deal(r, who);
    return 1;
}

// What the end of a line is worth to `me`, in hundredths of a point: the
// margin, the cards still in the hands counted at gm_hand percent of their
// rough worth while the game goes on, and gm_win points for a win (half for
// a tie for first) when the game is over, else that share of gm_win that the
// margin makes likely, the surer the fewer squares are left.
int line_value(line_state& L, int me)
{
    int sk[MAX_PLAYERS + 1];
    L.b->save_scores(sk);
    int left = L.b->empty_squares();
    for (int p = 1; p <= numplayers; p++) {
        sk[p] = 100 * (sk[p] + L.extra[p]);
        if (left > 0) sk[p] += (int)gm_hand * cards_worth(L.hand[p]);
    }
    int m = margin(me, sk);
    double win;
    if (left == 0)
        win = m > 0 ? 1 : m == 0 ? 0.5 : 0;
    else
        win = 1.0 / (1.0 + exp(-m / (100.0 * gm_spread * sqrt((double)left / numplayers + 1.0))));
    return (int)(m + 100.0 * gm_win * win);
}

// Starts a line on a copy of `start` (a trial board of the position) with
// the hands as they are, `me` to move.
void line_begin(line_state& L, BOARD* start, int me)
{
    L.b = start->copy();
    L.b->keep_morph_squares();
    L.b->begin_trial();
    for (int p = 1; p <= numplayers; p++) {
        memcpy(L.hand[p], player[p].got, sizeof L.hand[p]);
        L.extra[p] = 0;
    }
    L.who = me;
    L.dir = playdir;
}

// Plays up to `plies` turns of the line (gm_horizon's 0: to the end) and
// returns what its end is worth to `me`; the line's board is gone after.
int line_finish(line_state& L, gm_rng& r, int me, int plies)
{
    if (plies <= 0) plies = 1000;
    for (int i = 0; i < plies && L.b->empty_squares() > 0; i++) {
        line_actions(L, r);
        if (!line_place(L, r)) break;
        line_next(L);
    }
    int v = line_value(L, me);
    delete L.b;
    return v;
}

// Plays candidate (use u at x, y) and the rest of the line from `start`
// (a trial board of the position, in trial), with the deals of seed s.
int playout(BOARD* start, int me, const board_use& u, int x, int y, unsigned long long s)
{
    gm_rng r{s};
    line_state L;
    line_begin(L, start, me);
    ai_trials++;
    line_put(L, r, me, u.t, u.m, x, y);
    L.b->begin_trial();
    L.hand[me][u.slot] = deal(r, me);
    line_next(L);
    return line_finish(L, r, me, (int)gm_horizon);
}

// A line after the season card in hand slot `slot` was played on `start`
// (the season already applied): the mover draws its replacement and, as
// action cards leave the turn with him, places a card himself first.
int season_playout(BOARD* start, int me, int slot, unsigned long long s)
{
    gm_rng r{s};
    line_state L;
    line_begin(L, start, me);
    L.hand[me][slot] = deal(r, me);
    return line_finish(L, r, me, gm_horizon > 0 ? (int)gm_horizon + 1 : 0);
}

// Trial placements one line costs, roughly: plies x uses x empty squares.
long line_cost(BOARD* brd)
{
    int e = brd->empty_squares();
    int plies = gm_horizon > 0 ? (int)std::min<long>(gm_horizon, e) : e;
    long uses = 0;
    for (int p = 1; p <= numplayers; p++) {
        board_use u[MAX_USES];
        uses += hand_uses(player[p].got, 0, u);
    }
    uses = std::max(1L, uses / numplayers);
    // The squares empty along the line fall from e to e - plies.
    return std::max(1L, (long)plies * uses * (2L * e - plies) / 2);
}

struct gm_cand {
    int v;  // Master's one-move value, ten per point
    int use, x, y;
    long sum;
    int n;
};

// The season to bring with the season card in hand slot `slot`: every
// season that changes the board, and no change, each played forward on the
// same deals; Master's immediate choice `first` stays unless another does
// better on average.
int season_forward(BOARD* brd, int me, int slot, int first)
{
    int seasons[5], n = 0;
    BOARD* after[5] = {nullptr};
    seasons[n++] = first;
    for (int s = 0; s <= 4; s++)
        if (s != first) seasons[n++] = s;
    int kept = 0;
    for (int i = 0; i < n; i++) {
        BOARD* b = brd->copy();
        b->keep_morph_squares();
        b->season_change(seasons[i]);
        b->rescore();
        // A season that changes no square is the same as no change.
        int same = 0;
        for (int j = 0; j < kept && !same; j++) same = same_squares(b, after[j]);
        if (same) {
            delete b;
            continue;
        }
        b->begin_trial();
        seasons[kept] = seasons[i];
        after[kept++] = b;
    }
    int best = first;
    if (kept > 1) {
        long total = gm_budget / line_cost(brd);
        int lines = (int)std::min<long>(4 * gm_playouts, std::max<long>(gm_min_playouts, total / kept));
        gm_rng seeds{position_seed(brd, me) ^ 0x5ea5011ull};
        std::vector<unsigned long long> base(lines);
        for (int l = 0; l < lines; l++) base[l] = ((unsigned long long)seeds.next() << 32) | seeds.next();
        long best_sum = 0;
        for (int i = 0; i < kept; i++) {
            long sum = 0;
            for (int l = 0; l < lines && !gm_stop.load(std::memory_order_relaxed); l++)
                sum += season_playout(after[i], me, slot, base[l]);
            if (i == 0 || sum > best_sum) {
                best_sum = sum;
                best = seasons[i];
            }
        }
    }
    for (int i = 0; i < kept; i++) delete after[i];
    return best;
}

}  // namespace

void ai_grandmaster(ai_move& move, BOARD* brd, int mover, int /*ai_var*/)
{
    ai_depth++;
    const spot* hand = player[mover].got;
    // Answers for every question, none drawn at random.
    move.play_card = 0;
    move.play_x = move.play_y = -1;
    move.wild_choice = wind;
    move.cross_choice = 1;
    move.season_choice = 0;
    master_answers(move, brd, mover);
    if (master_action_card(move, hand)) {
        if (gm_season && hand[move.play_card].t == schange)
            move.season_choice = season_forward(brd, mover, move.play_card, move.season_choice);
        ai_depth--;
        return;
    }

    board_use uses[MAX_USES];
    int nuses = hand_uses(hand, 0, uses);
    BOARD* work = brd->copy();
    work->keep_morph_squares();
    work->begin_trial();
    int sk[MAX_PLAYERS + 1];
    brd->save_scores(sk);

    std::vector<gm_cand> cand;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            if (brd->whatis(x, y) != none) continue;
            for (int k = 0; k < nuses; k++) {
                int v = hole_eval(work, mover, sk, uses[k].t, uses[k].m, x, y);
                cand.push_back({v, k, x, y, 0, 0});
            }
        }

    const board_use* chosen = nullptr;
    int cx = -1, cy = -1;
    if (!cand.empty()) {
        std::stable_sort(cand.begin(), cand.end(), [](const gm_cand& a, const gm_cand& b) { return a.v > b.v; });
        int k = (int)std::min<long>((long)cand.size(), std::max(1L, gm_candidates));
        cand.resize(k);
        // Lines per candidate within the budget of trial placements.
        long per_line = line_cost(brd);
        long total = gm_budget / per_line;
        int rounds = 1;
        if (gm_halving)
            for (int c = k; c > 2; c = (c + 1) / 2) rounds++;
        int lines = (int)std::min<long>(gm_playouts, std::max<long>(gm_min_playouts, total / (k * rounds)));
        if (k == 1) lines = 0;
        gm_rng seeds{position_seed(brd, mover)};
        // Successive halving: every live candidate gets `lines` more lines
        // (the same deals for each), then the weaker half is dropped.
        int live = k;
        while (lines > 0) {
            unsigned long long base[1024];
            int nl = std::min(lines, 1024);
            for (int l = 0; l < nl; l++) base[l] = ((unsigned long long)seeds.next() << 32) | seeds.next();
            for (int i = 0; i < live; i++) {
                const board_use& u = uses[cand[i].use];
                for (int l = 0; l < nl && !gm_stop.load(std::memory_order_relaxed); l++) {
                    cand[i].sum += playout(work, mover, u, cand[i].x, cand[i].y, base[l]);
                    cand[i].n++;
                }
            }
            std::stable_sort(cand.begin(), cand.begin() + live, [](const gm_cand& a, const gm_cand& b) {
                return a.sum * b.n > b.sum * a.n;
            });
            if (!gm_halving || live <= 2 || gm_stop.load()) break;
            live = (live + 1) / 2;
        }
        chosen = &uses[cand[0].use];
        cx = cand[0].x;
        cy = cand[0].y;
    }
    delete work;
    lookahead_finish(move, hand, chosen, cx, cy, "Grandmaster");
    ai_depth--;
}
