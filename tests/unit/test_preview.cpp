// The placement preview: what a card would do on a square, tried on a trial
// copy. It must leave the game as it was, random stream included, and tell
// what the placement then does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "preview.h"
#include "rules_fixture.h"

namespace {

// A busy 5 x 5 board of three players, with otr points too.
void lay_out(Layout& L)
{
    // The numbers are owner, column and row, so this wood of player 2 lies at column 1, row 0. The
    // tests below rely on these squares, and on (0, 0) and (3, 0) being free.
    L.set(wood, 2, 1, 0);
    L.set(metal, 3, 2, 1);
    L.set(metal, 3, 3, 1);
    L.set(water, 2, 4, 1);
    L.set(fire, 2, 0, 2);
    L.set(rock, 1, 1, 3, 2);
    L.set(water, 3, 2, 3);
    L.set(ice, 2, 3, 3);
    L.set(wind, 1, 4, 4);
    L.done();
    // Points in otr of both signs make sure that a total which leaves them out, or a preview which
    // alters them, is noticed.
    player[1].otr = 4;
    player[2].otr = -2;
}

// Takes each player's p and otr as one sum at the moment it is made. Two of them, one before and
// one after a placement, give the change to compare with the preview's delta.
struct Totals {
    int t[MAX_PLAYERS + 1];
    Totals()
    {
        for (int c = 0; c <= MAX_PLAYERS; c++) t[c] = player[c].p + player[c].otr;
    }
};

TEST(Preview, LeavesTheGameAndTheRandomStreamAsTheyWere)
{
    Layout L(5, 3);
    lay_out(L);
    spot before[5][5];
    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++) before[x][y] = L.at(x, y);
    int p[4], otr[4];
    for (int c = 1; c <= 3; c++) {
        p[c] = player[c].p;
        otr[c] = player[c].otr;
    }
    gamedone = 0;

    srand(4242);
    // The numbers the stream must still give after the previews. They are drawn first, then the
    // same seed is set again; a single draw inside a preview would shift the sequence.
    int want[5];
    for (int& r : want) r = rand();
    srand(4242);
    // Every card on every square, morph (whose outcome is random) included.
    for (int t = wind; t <= wild; t++)
        for (int x = 0; x < 5; x++)
            for (int y = 0; y < 5; y++) {
                // The answer is not looked at, since taken squares are refused here; a refusal too
                // must leave everything alone.
                placement_preview pv;
                preview_placement(L.b, card((ptyp)t, 1 + (x + y) % 3, 1), x, y, pv);
            }
    for (int r : want) EXPECT_EQ(rand(), r) << "the preview drew from the random stream";

    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++) EXPECT_TRUE(same_spot(L.at(x, y), before[x][y])) << x << "," << y;
    for (int c = 1; c <= 3; c++) {
        EXPECT_EQ(player[c].p, p[c]);
        EXPECT_EQ(player[c].otr, otr[c]);
    }
    EXPECT_EQ(gamedone, 0);
    // The real board must not be left marked as a trial after the preview worked on its copy.
    EXPECT_FALSE(L.b->is_trial());
}

TEST(Preview, TellsWhatThePlacementThenDoes)
{
    struct Case {
        const char* what;
        ptyp t;
        int owner, m, x, y;
        int min_changed;  // at least this many squares change
        int card_gone = 0;  // the card placed does not stay
    } cases[] = {
        {"fire burns the wood", fire, 1, 1, 1, 1, 2},
        {"lightning through the metal to the water", ltning, 1, 1, 2, 0, 2},
        {"wind blows the fire away", wind, 3, 1, 0, 3, 2},
        {"water puts out the fire and rusts metal", water, 1, 2, 0, 1, 2},
        {"antimatter empties its neighbours", anti, 2, 1, 2, 2, 2},
        {"xenon changes only its own square", xenon, 1, 1, 0, 0, 1},
        {"rock pushes the water on, then the metal breaks it", rock, 1, 3, 2, 2, 2},
        {"a lonely card", ice, 3, 2, 4, 0, 1},
        {"the ice beside it cracks the rock at once", rock, 1, 1, 4, 3, 1, 1},
    };
    // The preview is made first, on the untouched board, and then the same card is really placed.
    // The two outcomes must agree square by square and player by player.
    for (auto& c : cases) {
        Layout L(5, 3);
        lay_out(L);
        placement_preview pv;
        spot cd = card(c.t, c.owner, c.m);
        ASSERT_EQ(preview_placement(L.b, cd, c.x, c.y, pv), 1) << c.what;
        EXPECT_EQ(pv.random, 0) << c.what;
        EXPECT_EQ(pv.unknown, 0) << c.what;

        spot before[5][5];
        for (int x = 0; x < 5; x++)
            for (int y = 0; y < 5; y++) before[x][y] = L.at(x, y);
        Totals t0;
        // The real placement, between the two totals: anything that scores outside them would be
        // missed.
        L.b->put_spot(cd, c.x, c.y);
        Totals t1;

        int changed = 0;
        for (int x = 0; x < 5; x++)
            for (int y = 0; y < 5; y++) {
                spot now = L.at(x, y);
                // A square counts as changed when its type or owner differs; a new multiplier
                // alone does not count.
                int ch = now.t != before[x][y].t || now.w != before[x][y].w;
                // The card's own square, also when the card does not stay.
                if (x == c.x && y == c.y) ch = ch || now.t != cd.t || now.w != cd.w;
                changed += ch;
                EXPECT_EQ(pv.changed[x][y], ch) << c.what << " at " << x << "," << y;
                if (ch) {
                    EXPECT_EQ(pv.result[x][y], now.t) << c.what << " at " << x << "," << y;
                }
            }
        EXPECT_EQ(pv.nchanged, changed) << c.what;
        EXPECT_GE(changed, c.min_changed) << c.what;
        if (c.card_gone) {
            EXPECT_EQ(L.at(c.x, c.y).t, none) << c.what;
            EXPECT_EQ(pv.result[c.x][c.y], none) << c.what;
        }
        for (int p = 1; p <= 3; p++) {
            // With nothing left to chance the range shrinks to one value, the real change in
            // points, so both ends must be equal.
            EXPECT_EQ(pv.delta_lo[p], t1.t[p] - t0.t[p]) << c.what << ", player " << p;
            EXPECT_EQ(pv.delta_hi[p], pv.delta_lo[p]) << c.what;
        }
    }
}

TEST(Preview, AMorphIsShownAsRandomWithTheRangeOfItsOutcome)
{
    Layout L(5, 3);
    lay_out(L);
    placement_preview pv;
    spot m = card(morph, 1, 1);
    ASSERT_EQ(preview_placement(L.b, m, 3, 0, pv), 1);  // above the metal
    EXPECT_EQ(pv.random, 1);
    int morphs = 0;
    // Counts squares that are both changed and shown as morph; a result on an unchanged square
    // says nothing.
    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++) morphs += pv.changed[x][y] && pv.result[x][y] == morph;
    EXPECT_GT(morphs, 0) << "the squares left to chance show as morph";
    // Different outcomes bring player 1 different points, so the low end must lie strictly under
    // the high end.
    EXPECT_LT(pv.delta_lo[1], pv.delta_hi[1]);

    // Whatever the draw, the placement lands in the range shown.
    for (unsigned seed = 1; seed <= 20; seed++) {
        // Each seed gets a fresh board, as the placement before changed its own. The seed is set
        // after laying out, just before the card is placed, so that nothing else draws in between.
        Layout M(5, 3);
        lay_out(M);
        Totals t0;
        srand(seed);
        M.b->put_spot(m, 3, 0);
        Totals t1;
        for (int p = 1; p <= 3; p++) {
            EXPECT_GE(t1.t[p] - t0.t[p], pv.delta_lo[p]) << "seed " << seed << ", player " << p;
            EXPECT_LE(t1.t[p] - t0.t[p], pv.delta_hi[p]) << "seed " << seed << ", player " << p;
        }
    }
}

TEST(Preview, AWildCannotBeToldAndNoPreviewWhereNoCardCanGo)
{
    Layout L(5, 3);
    lay_out(L);
    placement_preview pv;
    // A wild is accepted, hence the 1, but its outcome hangs on an answer not yet given: it is
    // marked unknown and no square is shown as changed.
    ASSERT_EQ(preview_placement(L.b, card(wild, 1), 0, 0, pv), 1);
    EXPECT_EQ(pv.unknown, 1);
    EXPECT_EQ(pv.nchanged, 0);
    EXPECT_EQ(preview_placement(L.b, card(fire, 1), 1, 0, pv), 0) << "a taken square";
    EXPECT_EQ(preview_placement(L.b, card(fire, 1), 5, 0, pv), 0) << "off the board";
    EXPECT_EQ(preview_placement(L.b, card(fire, 1), -1, 2, pv), 0) << "off the board";
    // The square (0, 0) is free, as the wild above showed, so it is the card that is refused here
    // and not the place.
    EXPECT_EQ(preview_placement(L.b, card(bonus, 1), 0, 0, pv), 0) << "an action card";
}

}  // namespace
