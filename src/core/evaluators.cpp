// Position evaluators of the look-ahead players: the score swing of a move,
// and what each player kind adds for the shape of the position.
#include "vorna_ai.h"

long ai_trials = 0;


void ai_forget_empties()
{
    the_game.last_empties = -1;
}

int ai_trial_empties()
{
    return the_game.last_empties;
}

BOARD* ai_trial_copy(BOARD* brd)
{
    ai_trials++;
    return brd->copy();
}

BOARD* ai_trial_board(BOARD* brd)
{
    if (!brd->in_trial()) return ai_trial_copy(brd);
    ai_trials++;
    return brd;
}

void ai_trial_done(BOARD* brd, BOARD* trial)
{
    if (trial == brd)
        brd->undo_trial();
    else
        delete trial;
}

// Neighbours are always taken in this order: right, left, below, above.
static const int nbr[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

static inline int off_board(int x, int y)
{
    return (unsigned)x >= (unsigned)numsq || (unsigned)y >= (unsigned)numsq;
}

// Puts the mover's card on a trial board of brd (ai_trial_board) and
// returns it, with
// the score swing of the move (ten per point) in *value: the mover's gain
// plus every opponent's loss.
static BOARD* try_card(BOARD* brd, int mover, int* sk, int t, int m, int x, int y, int* value)
{
    BOARD* trial = ai_trial_board(brd);
    spot c = emptysq;
    c.t = (ptyp)t;
    c.w = mover;
    c.m = m;
    trial->put_spot(c, x, y);
    int sk_prime[MAX_PLAYERS + 1];
    trial->save_scores(sk_prime);
    int swing = sk_prime[mover] - sk[mover];
    for (int i = 1; i <= numplayers; i++)
        if (i != mover) swing += sk[i] - sk_prime[i];
    *value = 10 * swing;
    the_game.last_empties = trial->empty_squares();
    return trial;
}

int std_morph_eval(BOARD* brd, int mover, int* /*sk*/, int NPM, int x, int y)
{
    int sum = 0;
    for (int i = 0; i < 4; i++) {
        int off;
        spot n = brd->get_spot(x + nbr[i][0], y + nbr[i][1], off);
        int term = card_points[n.t];
        if (n.w == mover) term = -term;
        if (n.t != none && n.t != xenon) term += 2;
        sum += n.m * term;
    }
    return sum * NPM;
}

int sparky_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y)
{
    if (t == morph) return std_morph_eval(brd, mover, sk, 10, x, y);
    // A xenon card is worth 5 wherever it goes: it changes nothing, so there
    // is no swing to measure.
    if (t == xenon) return 5;
    int value;
    ai_trial_done(brd, try_card(brd, mover, sk, t, m, x, y, &value));
    return value;
}

int boshika_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y)
{
    if (t == morph) return std_morph_eval(brd, mover, sk, 10, x, y);
    int value;
    BOARD* trial = try_card(brd, mover, sk, t, m, x, y, &value);
    if (t != ltning && t != anti) {
        for (int i = 0; i < 4; i++) {
            int nx = x + nbr[i][0], ny = y + nbr[i][1];
            if (t == xenon) {
                // Xenon closes a side of every card next to it, ours and theirs.
                int off;
                spot n = trial->get_spot(nx, ny, off);
                int pts = card_points[n.t] * n.m;
                value += n.w == mover ? 2 * pts : -pts;
            } else if (off_board(nx, ny)) {
                value += 2;
            } else if (trial->whatis(nx, ny) != none) {
                value += 1;
            }
        }
    }
    ai_trial_done(brd, trial);
    return value;
}

// By the number of closed sides of a square.
static const int friendly_freedom_points[5] = {0, 5, 8, -12, 18};
static const int hostile_freedom_points[5] = {0, 0, -6, -8, -15};

static int multiplier_bonus(int m)
{
    if (m <= 1) return 0;
    return m == 2 ? 10 : 25;
}

// 1 if some opponent of cplayer holds a card that, played next to a card of
// type ts, would change it. Action cards count as able to.
static int opponents_can_change(int mover, int ts)
{
    for (int p = 1; p <= numplayers; p++) {
        if (p == mover) continue;
        for (int c = 0; c < piecesowned; c++) {
            int th = player[p].got[c].t;
            if (!is_board_card(th)) return 1;
            if (activitym[th][ts] != ts) return 1;
        }
    }
    return 0;
}

// Only cards worth more than 2 points matter.
static inline int worth_guarding(const spot& s)
{
    return card_points[s.t] * s.m > 2;
}

// The safety term of square (x, y), which holds s, on board brd.
static int freedom(BOARD* brd, int mover, const spot& s, int x, int y)
{
    int sr = 0, sc = 0;
    for (int i = 0; i < 4; i++) {
        int nx = x + nbr[i][0], ny = y + nbr[i][1];
        int off = off_board(nx, ny);
        int t = off ? none : brd->whatis(nx, ny);
        if (off || t == xenon) sr += 2;  // no card can ever come from there
        if (off || t != none) sc++;
    }
    // The mover's card with one open side: a hole, unless no opponent holds
    // anything that could hurt it from there.
    if (sc == 3 && s.w == mover && !opponents_can_change(mover, s.t)) sc = 4;

    if (s.w == mover) return friendly_freedom_points[sc] + sr + multiplier_bonus(s.m);
    return hostile_freedom_points[sc] - sr - multiplier_bonus(s.m);
}

int hole_bonus(BOARD* brd, int mover, int x, int y)
{
    int off;
    spot s = brd->get_spot(x, y, off);
    if (!worth_guarding(s)) return 0;
    return freedom(brd, mover, s, x, y);
}

int hole_eval(BOARD* brd, int mover, int* sk, int t, int m, int x, int y)
{
    if (t == morph) return std_morph_eval(brd, mover, sk, 10, x, y);
    int value;
    BOARD* trial = try_card(brd, mover, sk, t, m, x, y, &value);
    if (t != ltning && t != anti) {
        value += hole_bonus(trial, mover, x, y);
        for (int i = 0; i < 4; i++) {
            int nx = x + nbr[i][0], ny = y + nbr[i][1];
            // Off the board or empty: nothing to guard.
            if (!off_board(nx, ny) && trial->whatis(nx, ny) != none)
                value += hole_bonus(trial, mover, nx, ny);
        }
    }
    ai_trial_done(brd, trial);
    return value;
}
