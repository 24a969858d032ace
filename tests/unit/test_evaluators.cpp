// The position evaluators of the look-ahead players.
#include "ai_fixture.h"

// Every evaluator, for tests where they must agree.
static const nsq_proc_t evaluators[3] = {sparky_eval, boshika_eval, hole_eval};

static int eval_on(Layout& L, nsq_proc_t f, int mover, ptyp t, int x, int y, int m = 1)
{
    int sk[MAX_PLAYERS + 1];
    L.b->save_scores(sk);
    return f(L.b, mover, sk, t, m, x, y);
}

TEST(MorphEstimate, OpponentsCardsGainOwnCardsOnlyTheirAverage)
{
    struct Case {
        const char* what;
        void (*lay)(Layout&);
        int x, y, expect;
    } cases[] = {
        {"their wood and my fire", [](Layout& L) { L.set(wood, 2, 3, 2); L.set(fire, 1, 1, 2); }, 2, 2, 50},
        {"two xenons, two empty", [](Layout& L) { L.set(xenon, 2, 3, 2); L.set(xenon, 1, 2, 1); }, 2, 2, 0},
        {"their wood x3", [](Layout& L) { L.set(wood, 2, 2, 3, 3); }, 2, 2, 150},
        {"unowned rock", [](Layout& L) { L.set(rock, 0, 1, 0); }, 0, 0, 50},
        {"corner, off-board sides count nothing", [](Layout& L) { L.set(water, 1, 0, 1); }, 0, 0, 10},
    };
    for (auto& c : cases) {
        Layout L(6, 2);
        c.lay(L);
        L.done();
        int sk[MAX_PLAYERS + 1];
        L.b->save_scores(sk);
        EXPECT_EQ(std_morph_eval(L.b, 1, sk, 10, c.x, c.y), c.expect) << c.what;
        // Every player kind values a morph card by the estimate, with no trial.
        long before = ai_trials;
        for (auto f : evaluators) EXPECT_EQ(eval_on(L, f, 1, morph, c.x, c.y), c.expect) << c.what;
        EXPECT_EQ(ai_trials, before) << c.what;
    }
}

TEST(Swing, MoversGainAndEveryOpponentsLossCountOnce)
{
    // A fire between player 2's wood and player 3's wood burns both: the
    // mover gains 2 + 2 + 2, each opponent loses 3.
    Layout L(6, 3);
    L.set(wood, 2, 1, 3);
    L.set(wood, 3, 3, 3);
    L.done();
    EXPECT_EQ(eval_on(L, sparky_eval, 1, fire, 2, 3), 120);

    // An opponent already at a total of 0 (debt forgiven) loses nothing more.
    Layout D(6, 2);
    D.set(wood, 2, 1, 3);
    player[2].otr = -5;
    D.done();
    EXPECT_EQ(player[2].otr, -3);
    EXPECT_EQ(eval_on(D, sparky_eval, 1, fire, 2, 3), 40);  // fire 2 + captured fire 2
}

TEST(Sparky, XenonIsWorthFiveWhateverItsSurroundings)
{
    Layout L(6, 2);
    L.set(wood, 2, 1, 1);
    L.set(fire, 1, 3, 1);
    L.done();
    EXPECT_EQ(eval_on(L, sparky_eval, 1, xenon, 2, 1), 5);
    EXPECT_EQ(eval_on(L, sparky_eval, 1, xenon, 5, 5), 5);
}

TEST(Boshika, SheltersPlacedCardByEdgesAndNeighbours)
{
    struct Case {
        const char* what;
        void (*lay)(Layout&);
        ptyp t;
        int x, y, expect;
    } cases[] = {
        // wood alone in a corner: swing 3, two off-board sides 2 + 2.
        {"corner, alone", [](Layout&) {}, wood, 0, 0, 30 + 4},
        // on the top edge beside their rock, which wood neither hurts nor fears.
        {"edge beside one card", [](Layout& L) { L.set(rock, 2, 3, 0); }, wood, 2, 0, 30 + 3},
        {"middle, alone", [](Layout&) {}, wood, 2, 2, 30},
        {"middle, boxed in by three",
         [](Layout& L) { L.set(rock, 2, 3, 2); L.set(rock, 2, 1, 2); L.set(rock, 0, 2, 3); }, wood, 2, 2, 30 + 3},
        // xenon: my wood counts twice its points, their fire x2 against me.
        {"xenon between my wood and their fire x2",
         [](Layout& L) { L.set(wood, 1, 3, 2); L.set(fire, 2, 1, 2, 2); }, xenon, 2, 2, 2 * 3 - 4},
        // Cards that leave their square empty get the bare swing.
        {"lightning in a corner", [](Layout& L) { L.set(wood, 2, 1, 0, 2); }, ltning, 0, 0, 100},
        {"antimatter in a corner", [](Layout& L) { L.set(wood, 2, 1, 0, 2); }, anti, 0, 0, 60},
    };
    for (auto& c : cases) {
        Layout L(6, 2);
        harmless_hands(1);
        c.lay(L);
        L.done();
        EXPECT_EQ(eval_on(L, boshika_eval, 1, c.t, c.x, c.y), c.expect) << c.what;
    }
}

TEST(Boshika, ReadsTheNeighboursAfterTheReactions)
{
    // An ice placed on the top edge beside their wood kills it: that side is
    // open after the move, so only the edge shelters the ice.
    Layout L(6, 2);
    L.set(wood, 2, 3, 0);
    L.done();
    // ice 2 points, their wood (3) lost: swing 5; wood square is now empty,
    // so only the top edge (2) shelters the ice.
    EXPECT_EQ(eval_on(L, boshika_eval, 1, ice, 2, 0), 50 + 2);
}

// The mover's rock in the top-left corner, its right side closed by a card
// of no value and its lower side open.
static void rock_in_corner(Layout& L, int m)
{
    L.set(rock, 1, 0, 0, m);
    L.set(wind, 1, 1, 0);
    L.done();
}

TEST(HoleBonus, OneOpenSideIsAHoleOnlyIfAnOpponentCanUseIt)
{
    struct Case {
        const char* what;
        int players;
        std::initializer_list<ptyp> opp2, opp3;
        int m, expect;
    } cases[] = {
        {"opponent holds ice", 2, {wood, ice, fire}, {}, 1, -12 + 4},
        {"opponent holds metal", 2, {metal, wood, fire}, {}, 1, -8},
        {"opponent holds lightning", 2, {ltning, wood, fire}, {}, 1, -8},
        {"opponent holds antimatter", 2, {anti, wood, fire}, {}, 1, -8},
        {"opponent holds morph", 2, {wood, water, morph}, {}, 1, -8},
        {"opponent holds an action card", 2, {wood, cross, water}, {}, 1, -8},
        {"opponent holds a bonus", 2, {bonus, wood, water}, {}, 1, -8},
        {"nobody can hurt the rock", 2, {wood, fire, water}, {}, 1, 18 + 4},
        {"harmless wind, rock, xenon, wild", 2, {wind, rock, xenon}, {}, 1, 22},
        {"second opponent holds ice", 3, {wood, fire, water}, {water, wood, ice}, 1, -8},
        {"multiplier 2, hole", 2, {ice, ice, ice}, {}, 2, -8 + 10},
        {"multiplier 2, no hole", 2, {wood, fire, water}, {}, 2, 22 + 10},
        {"multiplier 3", 2, {wood, fire, water}, {}, 3, 22 + 25},
    };
    for (auto& c : cases) {
        Layout L(6, c.players);
        rock_in_corner(L, c.m);
        hand(1, {ice, ice, ice});  // the mover's own cards never make a hole
        hand(2, c.opp2);
        if (c.players == 3) hand(3, c.opp3);
        EXPECT_EQ(hole_bonus(L.b, 1, 0, 0), c.expect) << c.what;
    }
}

TEST(HoleBonus, ByClosedSidesOwnerAndPermanentShelter)
{
    struct Case {
        const char* what;
        void (*lay)(Layout&);
        int x, y, expect;
    } cases[] = {
        {"my rock in the open", [](Layout& L) { L.set(rock, 1, 2, 2); }, 2, 2, 0},
        {"my rock on an edge", [](Layout& L) { L.set(rock, 1, 2, 0); }, 2, 0, 5 + 2},
        {"my rock on an edge beside a card",
         [](Layout& L) { L.set(rock, 1, 2, 0); L.set(wind, 2, 3, 0); }, 2, 0, 8 + 2},
        {"my rock boxed in on four sides",
         [](Layout& L) {
             L.set(rock, 1, 2, 2);
             L.set(wind, 2, 1, 2); L.set(wind, 2, 3, 2); L.set(wind, 2, 2, 1); L.set(xenon, 0, 2, 3);
         }, 2, 2, 18 + 2},
        {"their rock on an edge", [](Layout& L) { L.set(rock, 2, 2, 0); }, 2, 0, 0 - 2},
        {"their rock with three closed sides",
         [](Layout& L) { L.set(rock, 2, 0, 0); L.set(wind, 1, 1, 0); }, 0, 0, -8 - 4},
        {"their wood x2 fully enclosed",
         [](Layout& L) { L.set(wood, 2, 0, 0, 2); L.set(wind, 1, 1, 0); L.set(wind, 1, 0, 1); }, 0, 0, -15 - 4 - 10},
        {"unowned wood in a corner",
         [](Layout& L) { L.set(wood, 0, 0, 0); L.set(wind, 1, 1, 0); L.set(wind, 1, 0, 1); }, 0, 0, -15 - 4},
        {"plain wind, boxed in", [](Layout& L) { L.set(wind, 1, 0, 0); L.set(rock, 1, 1, 0); L.set(rock, 1, 0, 1); }, 0, 0, 0},
        {"plain water, hole", [](Layout& L) { L.set(water, 1, 0, 0); L.set(rock, 1, 1, 0); }, 0, 0, 0},
        {"my fire (2 points) does not count", [](Layout& L) { L.set(fire, 1, 0, 0); L.set(rock, 1, 1, 0); }, 0, 0, 0},
        {"my wind x3 counts", [](Layout& L) { L.set(wind, 1, 0, 0, 3); L.set(rock, 1, 1, 0); L.set(rock, 1, 0, 1); }, 0, 0, 18 + 4 + 25},
        {"empty square", [](Layout&) {}, 3, 3, 0},
        {"off the board", [](Layout&) {}, -1, 0, 0},
    };
    for (auto& c : cases) {
        Layout L(6, 2);
        harmless_hands(1);
        c.lay(L);
        L.done();
        EXPECT_EQ(hole_bonus(L.b, 1, c.x, c.y), c.expect) << c.what;
    }
}

TEST(Holes, AddsTheSafetyOfThePlacedCardAndItsNeighbours)
{
    // My rock into the corner beside my own wind: swing 30; the rock has one
    // open side; the wind and the empty square below are worth nothing.
    struct Case {
        std::initializer_list<ptyp> opp;
        int expect;
    } cases[] = {{{wood, ice, water}, 30 - 8}, {{wood, fire, water}, 30 + 22}};
    for (auto& c : cases) {
        Layout L(6, 2);
        L.set(wind, 1, 1, 0);
        L.done();
        hand(2, c.opp);
        EXPECT_EQ(eval_on(L, hole_eval, 1, rock, 0, 0), c.expect);
    }

    // Their wood x2 beside my new rock on the top edge, fully enclosed by it
    // and by a xenon: it counts against me.
    Layout L(6, 2);
    harmless_hands(1);
    L.set(wood, 2, 0, 0, 2);
    L.set(xenon, 0, 0, 1);
    L.done();
    // rock: swing 30, 2 closed sides (edge + wood) -> 8 + 2 = 10;
    // their wood at (0, 0): 4 closed sides, 2 off + 1 xenon -> -15 - 6 - 10.
    EXPECT_EQ(eval_on(L, hole_eval, 1, rock, 1, 0), 30 + 10 - 31);
}

TEST(Holes, LightningAndAntimatterGetTheBareSwing)
{
    // Lightning turns their wood x2 into my fire x2 (worth 4 and now
    // sheltered by the edge); antimatter just removes it.
    for (ptyp t : {ltning, anti}) {
        Layout L(6, 2);
        harmless_hands(1);
        L.set(wood, 2, 1, 0, 2);
        L.done();
        int bare = t == ltning ? 100 : 60;
        for (auto f : evaluators) EXPECT_EQ(eval_on(L, f, 1, t, 0, 0), bare) << piecestr[t];
    }
}

TEST(Evaluators, LeaveTheLiveGameAsItWas)
{
    Layout L(6, 3);
    L.set(wood, 2, 1, 1, 3);
    L.set(water, 3, 2, 2);
    L.set(metal, 1, 3, 2);
    L.set(rock, 2, 4, 2);
    L.set(fire, 3, 2, 0);
    player[2].otr = 7;
    player[3].otr = -1;
    L.done();
    hand(2, {ice, cross, wood});
    hand(3, {metal, wood, wood});
    gamedone = 0;
    spot before[6][6];
    for (int x = 0; x < 6; x++)
        for (int y = 0; y < 6; y++) before[x][y] = L.at(x, y);
    int p[4], otr[4];
    for (int i = 0; i < 4; i++) p[i] = player[i].p, otr[i] = player[i].otr;

    for (auto f : evaluators)
        for (int t = wind; t < wild; t++)
            for (int y = 0; y < 6; y++)
                for (int x = 0; x < 6; x++)
                    if (L.t(x, y) == none) eval_on(L, f, 1, (ptyp)t, x, y, 2);

    for (int x = 0; x < 6; x++)
        for (int y = 0; y < 6; y++) {
            spot s = L.at(x, y);
            EXPECT_TRUE(same_spot(s, before[x][y])) << x << "," << y;
        }
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(player[i].p, p[i]);
        EXPECT_EQ(player[i].otr, otr[i]);
    }
    EXPECT_EQ(gamedone, 0);
}
