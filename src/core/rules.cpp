// The rules: card tables, the board, reactions, scoring and board-wide effects.
#include <stdlib.h>
#include <string.h>

#include "anim.h"
#include "front.h"
#include "vorna.h"

// Places cards on a board, lets neighbouring squares change each other by table, and turns the
// result into player scores. A card enters through put_spot(), which runs the reactions and then
// recalcscores(). Type changes go through setsq(), which keeps running totals of points, empty
// squares and morphs, so scoring needs no full scan unless the side length changed. The game board
// and trial copies share this code, but a trial copy leaves the player records and gamedone alone.
const spot emptysq = {none, 0, 1};

const char* const piecestr[NUM_PTYP] = {
    "empty", "wind", "wood", "rock", "fire", "water", "ice", "metal", "lightning",
    "antimatter", "morph", "xenon", "wild", "cross", "skip", "reverse", "season change", "bonus"};

const int card_points[NUM_PTYP] = {0, 1, 3, 3, 2, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};

#define N none
// Row is the acting type, column the type acted on, and the entry is what that square becomes. An
// entry equal to its column means no reaction: fire on wood gives fire, water on fire gives none,
// wind on fire leaves fire.
const ptyp activitym[NUM_BOARD_TYPES][NUM_BOARD_TYPES] = {
    //          none wind   wood   rock   fire   water  ice    metal  ltning anti  morph xenon  wild
    /* none  */ {N, wind,  wood,  rock,  fire,  water, ice,   metal, N,     N,    N,    xenon, wild},
    /* wind  */ {N, wind,  wood,  rock,  fire,  ice,   ice,   metal, N,     N,    N,    xenon, wild},
    /* wood  */ {N, N,     wood,  rock,  fire,  wood,  ice,   metal, N,     N,    N,    xenon, wild},
    /* rock  */ {N, wind,  wood,  rock,  fire,  water, ice,   metal, N,     N,    N,    xenon, wild},
    /* fire  */ {N, wind,  fire,  rock,  fire,  water, water, metal, N,     N,    N,    xenon, wild},
    /* water */ {N, wind,  wood,  rock,  N,     water, ice,   N,     N,     N,    N,    xenon, wild},
    /* ice   */ {N, wind,  N,     N,     fire,  water, ice,   metal, N,     N,    N,    xenon, wild},
    /* metal */ {N, wind,  wood,  N,     fire,  water, N,     metal, N,     N,    N,    xenon, wild},
    /* ltning*/ {N, water, fire,  N,     fire,  wind,  water, metal, ltning, N,   N,    xenon, wild},
    /* anti  */ {N, N,     N,     N,     N,     N,     N,     N,     N,     anti, N,    xenon, N},
    /* morph */ {N, morph, morph, morph, morph, morph, morph, morph, N,     N,    N,    xenon, wild},
    /* xenon */ {N, wind,  wood,  rock,  fire,  water, ice,   metal, N,     N,    N,    xenon, wild},
    /* wild  */ {N, wind,  wood,  rock,  fire,  water, ice,   metal, N,     N,    N,    xenon, wild},
};
#undef N

static inline int on_board(int x, int y)
{
    // A negative coordinate becomes a huge unsigned number, so one comparison covers both ends of
    // the range.
    return (unsigned)x < (unsigned)numsq && (unsigned)y < (unsigned)numsq;
}

// Call with -1 before a square changes and with 1 after, or the totals drift. A wood with
// multiplier 2 adds 3 * 2 = 6 to its owner; an owner outside the player range counts under slot 0.
inline void BOARD::account(const spot& s, int sign)
{
    unsigned t = (unsigned)s.t;
    unsigned owner = (unsigned)s.w <= MAX_PLAYERS ? (unsigned)s.w : 0;
    int value = t < NUM_PTYP ? card_points[t] * s.m : 0;
    pts[owner] += sign * value;
    nempty += sign * (t == none);
    nmorph += sign * (t == morph);
}

// Changes the type and owner of a square in play, keeping the account.
void BOARD::setsq(spot& s, ptyp t, int w)
{
    // Must come before the write, because the journal has to save the square as it was. The
    // multiplier s.m is left alone and stays with the square.
    touch(s);
    account(s, -1);
    s.t = t;
    s.w = w;
    account(s, 1);
}

void BOARD::recount()
{
    memset(pts, 0, sizeof pts);
    nempty = nmorph = 0;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) account(board[x][y], 1);
    // Remembers which side length the totals cover; when numsq differs, the next scoring counts
    // afresh.
    counted_side = numsq;
}

// Animation and sound cues are for the game board: no other board is
// shown, so they tell nothing and cost nothing.
void BOARD::cue(const spot& s, const aspath* p, int sound, int sample, int delay, int vol)
{
    if (!shown()) return;
    // The position is recovered from the address, so s must be a square of this board and not a
    // copy.
    int at = (int)(&s - &board[0][0]);
    look_cue c = {lp_square, at / MAX_NUMSQ, at % MAX_NUMSQ, p, sound, sample, delay, vol};
    game_ui.show.look(c);
}

BOARD::BOARD(int do_init)
{
    spot blank = emptysq;
    for (int x = 0; x < MAX_NUMSQ; x++)
        for (int y = 0; y < MAX_NUMSQ; y++) {
            board[x][y] = blank;
            lmap[x][y] = 0;
        }
    memset(scores, 0, sizeof scores);
    trial = 0;
    keep_morph = 0;
    // Matches no side length, so pts and the counters are filled by a recount before their first
    // use.
    counted_side = -1;

    if (do_init) {
        for (int x = 0; x < numsq; x++)
            for (int y = 0; y < numsq; y++) {
                // Draws 1 to 6 give an element, the other 34 of 40 leave the square empty; metal
                // is not dealt.
                int r = rand() % 40;
                spot& s = board[x][y];
                s.t = r < 7 ? (ptyp)r : none;
                s.w = 0;
                s.m = 1;
            }
    }
    // A blank board (a fresh game value's) leaves the game being played
    // alone: only a dealt one scores the table.
    if (do_init) recalcscores();
}

// The caller owns the copy and must delete it. With trial set, its scoring writes only to its own
// scores.
BOARD* BOARD::copy()
{
    BOARD* b = new BOARD(*this);
    b->trial = 1;
    return b;
}

// Writes a square without reactions or rescoring, so scores stay old until the next
// recalcscores().
int BOARD::set_spot(int x, int y, spot s)
{
    if (!on_board(x, y)) return 0;
    touch(board[x][y]);
    // Totals that are not valid for this side are not adjusted; the coming recount will include
    // the square.
    if (counted_side == numsq) account(board[x][y], -1);
    board[x][y] = s;
    if (counted_side == numsq) account(board[x][y], 1);
    return 1;
}

int BOARD::put_spot(spot card, int x, int y)
{
    if (!on_board(x, y)) return 0;
    spot& s = board[x][y];
    touch(s);
    if (counted_side == numsq) account(s, -1);
    s = card;
    if (counted_side == numsq) account(s, 1);
    if (shown()) cue(s, start_path_of(card.t), 1, put_sound_of(card.t), 0, 255);

    if (card.t == ltning)
        lightning_actoncard(x, y);
    else
        actoncard(x, y);

    // Lightning and antimatter are spent once they have acted. The square is read again because
    // the reactions may already have changed it.
    if (board[x][y].t == ltning || board[x][y].t == anti) setsq(board[x][y], none, 0);
    recalcscores();
    return 1;
}

void BOARD::actoncard(int x, int y)
{
    // The same as affectaround() with one-step offsets, outward for each
    // neighbour then inward until the placed card changes, written out here
    // because the computer players run it for every candidate they try.
    static const int off[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const unsigned side = (unsigned)numsq;
    spot& P = board[x][y];
    // The neighbours on the board, in order.
    spot* nb[4];
    int dir[4], n = 0;
    for (int i = 0; i < 4; i++) {
        unsigned nx = (unsigned)(x + off[i][0]), ny = (unsigned)(y + off[i][1]);
        if (nx >= side || ny >= side) continue;
        nb[n] = &board[nx][ny];
        dir[n++] = i;
    }
    for (int k = 0; k < n; k++) {
        int a = P.t;
        if (a == none || nb[k]->t == none) continue;
        react(P, *nb[k], 32);
        int i = dir[k];
        // The table leaves fire under wind and water under rock unchanged, so push() still finds
        // the piece there to move.
        if (a == wind) push(wind, fire, x + off[i][0], y + off[i][1], off[i][0], off[i][1]);
        if (a == rock) push(rock, water, x + off[i][0], y + off[i][1], off[i][0], off[i][1]);
    }
    for (int k = 0; k < n; k++) {
        // A neighbour emptied or pushed away in the first pass no longer acts back.
        if (P.t == none || nb[k]->t == none) continue;
        if (react(*nb[k], P, 84)) break;
    }
}

// Square `to` becomes what `actor` makes of it; returns 1 if its type changed.
inline int BOARD::react(spot& actor, spot& to, int vol)
{
    int a = actor.t, b = to.t;
    // No reaction also means no change of owner: water beside another player's water leaves it
    // his.
    if (a >= NUM_BOARD_TYPES || b >= NUM_BOARD_TYPES || activitym[a][b] == b) return 0;
    change(actor, to, vol);
    return 1;
}

// What react() does when `to` changes.
void BOARD::change(const spot& actor, spot& to, int vol)
{
    // Both types are read before setsq() overwrites `to`, since the animation and sound depend on
    // the old one.
    int a = actor.t, b = to.t;
    ptyp n = activitym[a][b];
    setsq(to, n, n != none ? actor.w : 0);  // journals `to` before any change
    if (!shown()) return;
    const aspath* p = reaction_path(a, b);
    if (a <= morph && b <= metal && p) {
        // Acting types past lightning make no sound, and silence the one
        // the square was waiting to make.
        sound_matrix_t sm = a <= ltning ? reaction_sound(a, b) : sound_matrix_t{-1, 0};
        cue(to, p, 1, sm.sidx, sm.timer, vol);
    }
}

// With aff set, the square at (x, y) acts on the one at the offset; otherwise the roles are
// swapped. Offsets may be longer than one step, as lightning needs. A push alone does not count as
// a change in the result.
int BOARD::affectaround(int x, int y, int ox, int oy, int aff)
{
    int bx = x + ox, by = y + oy;
    if (!on_board(x, y) || !on_board(bx, by)) return 0;
    spot& A = board[x][y];
    spot& B = board[bx][by];
    if (A.t == none || B.t == none) return 0;
    if (aff) {
        int a = A.t;
        int changed = react(A, B, 32);
        if (a == wind) push(wind, fire, bx, by, ox, oy);
        if (a == rock) push(rock, water, bx, by, ox, oy);
        return changed;
    }
    return react(B, A, 84);
}

int BOARD::push(int t1, int t2, int x, int y, int ox, int oy)
{
    if (!on_board(x, y) || board[x][y].t != t2) return 0;
    int off;
    spot beyond = get_spot(x + ox, y + oy, off);
    if (beyond.t != none) {
        spot& s = board[x][y];
        if (shown()) {
            sound_matrix_t sm = reaction_sound(t1, t2);
            cue(s, start_path_of(t2), 1, sm.sidx, sm.timer, 64);
        }
        // A blocked piece stays and acts on what blocks it: fire pushed against wood turns the
        // wood to fire.
        affectaround(x, y, ox, oy, 1);
        return 0;
    }
    spot piece = board[x][y];
    // For a moment the piece stands on both squares, which is harmless to the reactions because
    // fire on fire and water on water change nothing. Scores set inside this call count it twice,
    // until the outer put_spot() rescores.
    put_spot(piece, x + ox, y + oy);
    spot& s = board[x][y];
    setsq(s, none, 0);
    if (shown()) {
        sound_matrix_t sm = reaction_sound(t1, t2);
        cue(s, reaction_path(t1, t2), 1, sm.sidx, sm.timer, 64);
    }
    return 1;
}

void BOARD::lightning_mark(int x, int y)
{
    // The lmap test ends the recursion when metal squares form a loop.
    if (whatis(x, y) == none || lmap[x][y] != 0) return;
    lmap[x][y] = 1;
    if (board[x][y].t == metal) {
        lightning_mark(x + 1, y);
        lightning_mark(x - 1, y);
        lightning_mark(x, y + 1);
        lightning_mark(x, y - 1);
    }
}

void BOARD::lightning_actoncard(int x, int y)
{
    memset(lmap, 0, sizeof lmap);
    if (!on_board(x, y)) return;
    lmap[x][y] = 2;
    lightning_mark(x + 1, y);
    lightning_mark(x - 1, y);
    lightning_mark(x, y + 1);
    lightning_mark(x, y - 1);
    // Strikes every marked square directly from the lightning, once each. With lightning at (2,2),
    // metal at (3,2) and wood at (4,2), the metal carries the mark on and stays, and the wood
    // becomes fire.
    for (int j = 0; j < numsq; j++)
        for (int i = 0; i < numsq; i++)
            if (lmap[i][j] == 1) affectaround(x, y, i - x, j - y, 1);
}

void BOARD::clear_of(int remove)
{
    // Types outside this range clear nothing, though the scores are still refreshed.
    if (remove >= wind && remove <= metal) {
        const aspath* p = reaction_path(anti, remove);
        for (int x = 0; x < numsq; x++)
            for (int y = 0; y < numsq; y++) {
                spot& s = board[x][y];
                if (s.t != remove) continue;
                setsq(s, none, 0);
                cue(s, p, 0, -1, 0, 0);
            }
    }
    recalcscores();
}

// Does not rescore, so callers must do that afterwards. By the table, season 1 turns water to
// wood, 2 ice to water, 3 wood to nothing and 4 water to ice. Converted squares keep their owner,
// as no piece did the acting.
void BOARD::season_change(int sc)
{
    static const ptyp bal[5] = {none, wood, fire, ice, wind};
    static const ptyp efl[5] = {none, water, ice, wood, water};
    if (sc <= 0 || sc > 4) return;
    ptyp acting = bal[sc], victim = efl[sc];
    ptyp result = activitym[acting][victim];
    const aspath* p = reaction_path(acting, victim);
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            spot& s = board[x][y];
            if (s.t != victim) continue;
            setsq(s, result, result == none ? 0 : s.w);
            if (p) cue(s, p, 0, -1, 0, 0);
        }
}

int BOARD::empty_squares()
{
    if (counted_side != numsq) recount();
    return nempty;
}

void BOARD::recalcscores()
{
    if (counted_side != numsq) recount();
    int np = numplayers;
    if (np > MAX_PLAYERS) np = MAX_PLAYERS;

    // Morph squares become random natural elements, one draw each, in
    // square order.
    if (nmorph > 0 && !keep_morph) {
        for (int x = 0; x < numsq; x++)
            for (int y = 0; y < numsq; y++) {
                spot& s = board[x][y];
                if (s.t != morph) continue;
                setsq(s, (ptyp)(rand() % 6 + 1), s.w);
                cue(s, start_path_of(s.t), 0, -1, 0, 0);
            }
    }

    scores[0] = 0;
    if (!trial) {
        gamedone = nempty == 0;
        player[0].p = 0;
        for (int c = 1; c <= np; c++) player[c].p = pts[c];
        // Raises otr for good so that no total is negative: p = 4 with otr = -7 makes otr -4 and
        // the score 0.
        for (int c = 1; c <= np; c++)
            if (player[c].p + player[c].otr < 0) player[c].otr = -player[c].p;
        for (int c = 0; c <= np; c++) scores[c] = player[c].p + player[c].otr;
    } else {
        // Applies the same floor to the result only, leaving player[] as it is.
        for (int c = 1; c <= np; c++) {
            int total = pts[c] + player[c].otr;
            scores[c] = total < 0 ? 0 : total;
        }
    }
}

// sk needs room for MAX_PLAYERS + 1 values, slot 0 included.
void BOARD::save_scores(int* sk)
{
    for (int c = 0; c <= numplayers && c <= MAX_PLAYERS; c++) sk[c] = scores[c];
}
