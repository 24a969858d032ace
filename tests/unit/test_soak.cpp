// Randomized soak test of the rules: thousands of random placements,
// board-wide effects, trial copies and trials taken back on boards of every
// size, with the invariants checked after every step. Also built with
// AddressSanitizer and UBSan.
#include <string.h>

#include <vector>

#include "rules_fixture.h"

namespace {

// Every square of the 12 x 12 array, including those outside the board in play.
std::vector<spot> all_squares(BOARD* b)
{
    int saved = numsq;
    numsq = MAX_NUMSQ;
    std::vector<spot> v;
    for (int x = 0; x < MAX_NUMSQ; x++)
        for (int y = 0; y < MAX_NUMSQ; y++) {
            int off;
            v.push_back(b->get_spot(x, y, off));
        }
    numsq = saved;
    return v;
}

bool same_squares(const std::vector<spot>& a, const std::vector<spot>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (!same_spot(a[i], b[i])) return false;
    return true;
}

struct Snapshot {
    std::vector<spot> squares;
    int p[MAX_PLAYERS + 1], otr[MAX_PLAYERS + 1], scores[MAX_PLAYERS + 1];
    int gamedone;
};

Snapshot snap(BOARD* b)
{
    Snapshot s;
    s.squares = all_squares(b);
    for (int i = 0; i <= MAX_PLAYERS; i++) {
        s.p[i] = player[i].p;
        s.otr[i] = player[i].otr;
        s.scores[i] = -12345;
    }
    b->save_scores(s.scores);
    s.gamedone = ::gamedone;
    return s;
}

bool same(const Snapshot& a, const Snapshot& b)
{
    return same_squares(a.squares, b.squares) && memcmp(a.p, b.p, sizeof a.p) == 0 &&
           memcmp(a.otr, b.otr, sizeof a.otr) == 0 && memcmp(a.scores, b.scores, sizeof a.scores) == 0 &&
           a.gamedone == b.gamedone;
}

// Checks the invariants of the live board; returns a description of the
// first one broken, or an empty string.
std::string check_invariants(BOARD* b, const std::vector<spot>& outside_before)
{
    int pts[MAX_PLAYERS + 1] = {0};
    int empty = 0;
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++) {
            int off;
            spot s = b->get_spot(x, y, off);
            if (s.t == morph) return "a morph square survived";
            if (s.t > wild || s.t < none) return "a square holds a type that cannot be on the board";
            if (s.t == none && s.w != 0) return "an empty square has an owner";
            if (s.w < 0 || s.w > numplayers) return "a square has an owner outside the game";
            if (s.t == none) empty++;
            if (s.w > 0) pts[s.w] += card_points[s.t] * s.m;
        }
    int sk[MAX_PLAYERS + 1];
    b->save_scores(sk);
    if (sk[0] != 0) return "nobody has points";
    for (int c = 1; c <= numplayers; c++) {
        if (player[c].p != pts[c]) return "board points differ from the squares owned";
        if (sk[c] < 0) return "a total is negative";
        if (sk[c] != player[c].p + player[c].otr) return "a total is not p + otr";
    }
    if (::gamedone != (empty == 0)) return "gamedone does not match the empty squares";
    std::vector<spot> now = all_squares(b);
    for (int x = 0; x < MAX_NUMSQ; x++)
        for (int y = 0; y < MAX_NUMSQ; y++)
            if ((x >= numsq || y >= numsq) &&
                !same_spot(now[x * MAX_NUMSQ + y], outside_before[x * MAX_NUMSQ + y]))
                return "a square outside the board in play changed";
    return "";
}

// Plays `steps` random actions on a fresh board of side `side`; returns the
// final squares in `result` so that two runs with one seed can be compared.
void soak(int side, int nplayers, unsigned seed, int steps, std::vector<spot>* result = nullptr)
{
    reset_game(side, nplayers);
    srand(seed);
    BOARD* b = new BOARD(1);
    std::vector<spot> outside = all_squares(b);
    EXPECT_EQ(check_invariants(b, outside), "") << "fresh board, side " << side;

    for (int step = 0; step < steps; step++) {
        int action = rand() % 100;
        if (action < 80) {
            ptyp t = (ptyp)(rand() % xenon + 1);  // wind .. xenon
            int w = rand() % numplayers + 1;
            int m = rand() % 3 + 1;
            int x = rand() % (side + 2) - 1;  // sometimes off the board
            int y = rand() % (side + 2) - 1;
            int placed = b->put_spot(card(t, w, m), x, y);
            bool inside = x >= 0 && y >= 0 && x < side && y < side;
            ASSERT_EQ(placed, inside ? 1 : 0);
            if (inside && (t == ltning || t == anti)) {
                ASSERT_EQ(b->whatis(x, y), none) << piecestr[t] << " stayed";
                int off;
                ASSERT_EQ(b->get_spot(x, y, off).w, 0);
            }
        } else if (action < 85) {
            b->clear_of(rand() % 7 + 1);
        } else if (action < 90) {
            b->season_change(rand() % 5);
            b->rescore();
        } else if (action < 95) {
            player[rand() % numplayers + 1].otr += rand() % 21 - 12;
            b->rescore();
        } else {
            // A computer player's trial leaves the live game alone, and a
            // trial taken back from the journal leaves the trial board as
            // it was before (twice: the journal starts again after an undo).
            Snapshot before = snap(b);
            BOARD* t = b->copy();
            t->begin_trial();
            for (int round = 0; round < 3; round++) {
                for (int k = 0; k < 3; k++)
                    t->put_spot(card((ptyp)(rand() % xenon + 1), rand() % numplayers + 1, 1),
                                rand() % side, rand() % side);
                t->season_change(rand() % 5);
                t->rescore();
                t->clear_of(rand() % 7 + 1);
                int tsk[MAX_PLAYERS + 1];
                t->save_scores(tsk);
                for (int c = 0; c <= numplayers; c++) ASSERT_GE(tsk[c], 0);
                if (round == 2) break;
                t->undo_trial();
                int bsk[MAX_PLAYERS + 1];
                b->save_scores(bsk);
                t->save_scores(tsk);
                ASSERT_TRUE(same_squares(all_squares(t), all_squares(b))) << "undo, step " << step;
                ASSERT_EQ(memcmp(tsk, bsk, (numplayers + 1) * sizeof(int)), 0) << "undo, step " << step;
                ASSERT_EQ(t->empty_squares(), b->empty_squares()) << "undo, step " << step;
            }
            delete t;
            ASSERT_TRUE(same(before, snap(b))) << "a trial copy changed the live game, step " << step;
        }
        std::string broken = check_invariants(b, outside);
        ASSERT_EQ(broken, "") << "side " << side << " seed " << seed << " step " << step;
        if (::gamedone) {
            // Start again on a fresh board, as the next game would.
            delete b;
            for (int c = 0; c <= MAX_PLAYERS; c++) player[c].otr = 0;
            b = new BOARD(1);
            outside = all_squares(b);
        }
    }
    if (result) *result = all_squares(b);
    delete b;
}

TEST(Soak, RandomPlayKeepsEveryInvariantOnEveryBoardSize)
{
    for (int side = 4; side <= MAX_NUMSQ; side++) {
        int nplayers = 2 + side % 5;
        soak(side, nplayers, 1000u + side, 4000);
        if (HasFatalFailure()) return;
    }
}

TEST(Soak, SameSeedReplaysExactly)
{
    for (int side : {4, 7, 12}) {
        std::vector<spot> a, b, c;
        soak(side, 3, 77u, 1500, &a);
        soak(side, 3, 77u, 1500, &b);
        EXPECT_TRUE(same_squares(a, b)) << "side " << side;
        soak(side, 3, 78u, 1500, &c);
        EXPECT_FALSE(same_squares(a, c)) << "side " << side;
    }
}

}  // namespace
