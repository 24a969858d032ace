// The rules of the board: reactions, pushes, special cards, scoring,
// lightning, clearing and seasons.
#include <string>

#include "rules_fixture.h"

TEST(CardTables, MatrixIsAsymmetricAndXenonIsUntouchable)
{
    EXPECT_EQ(activitym[fire][wood], fire);
    EXPECT_EQ(activitym[wood][fire], fire);
    EXPECT_EQ(activitym[water][fire], none);
    EXPECT_EQ(activitym[fire][water], water);
    for (int a = 0; a < NUM_BOARD_TYPES; a++) {
        EXPECT_EQ(activitym[a][xenon], xenon) << "row " << a;
        EXPECT_EQ(activitym[a][wild], a == anti ? none : wild) << "row " << a;
    }
    EXPECT_STREQ(piecestr[none], "empty");
    EXPECT_STREQ(piecestr[ltning], "lightning");
    EXPECT_STREQ(piecestr[anti], "antimatter");
    EXPECT_STREQ(piecestr[schange], "season change");
    EXPECT_EQ(card_points[bonus], 3);
    EXPECT_EQ(card_points[wood], 3);
}

// A card placed beside one neighbour: what the neighbour and the placed
// square end as, and who owns them.
struct PairCase {
    ptyp placed, neighbour;
    ptyp neighbour_after;
    int neighbour_owner;  // 1 = placer, 2 = the neighbour's owner, 0 nobody
    ptyp placed_after;
    int placed_owner;
};

class PairReaction : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairReaction, PlacedCardActsThenIsActedOn)
{
    const PairCase& c = GetParam();
    Layout L;
    L.set(c.neighbour, 2, 2, 1);  // above the placed square
    L.done();
    ASSERT_EQ(L.put(c.placed, 1, 2, 2), 1);
    EXPECT_EQ(L.t(2, 1), c.neighbour_after);
    EXPECT_EQ(L.at(2, 1).w, c.neighbour_owner);
    EXPECT_EQ(L.t(2, 2), c.placed_after);
    EXPECT_EQ(L.at(2, 2).w, c.placed_owner);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, PairReaction,
    ::testing::Values(
        PairCase{fire, wood, fire, 1, fire, 1},      // fire burns wood: capture
        PairCase{wood, fire, fire, 2, fire, 2},      // fire burns the placed wood
        PairCase{water, fire, none, 0, water, 1},    // water puts out fire
        PairCase{fire, water, water, 2, none, 0},    // placed fire is put out
        PairCase{wind, water, ice, 1, wind, 1},      // wind freezes water
        PairCase{wood, wind, none, 0, wood, 1},      // wood kills wind
        PairCase{wood, water, wood, 1, wood, 1},     // tree grows over water
        PairCase{ice, wood, none, 0, ice, 1},        // ice kills wood
        PairCase{ice, rock, none, 0, ice, 1},        // ice cracks rock
        PairCase{metal, ice, none, 0, metal, 1},     // metal cracks ice
        PairCase{water, metal, none, 0, water, 1},   // water rusts metal
        PairCase{fire, ice, water, 1, none, 0},      // melts ice, then the water puts it out
        PairCase{xenon, fire, fire, 2, xenon, 1},    // xenon acts on nothing
        PairCase{fire, xenon, xenon, 2, fire, 1},    // nothing changes xenon
        PairCase{anti, xenon, xenon, 2, none, 0},    // antimatter spares xenon, vanishes
        PairCase{anti, wood, none, 0, none, 0},      // antimatter empties elements
        PairCase{metal, metal, metal, 2, metal, 1}),
    [](const ::testing::TestParamInfo<PairCase>& info) {
        return std::string(piecestr[info.param.placed]) + "_beside_" + piecestr[info.param.neighbour];
    });

TEST(Reactions, CaptureKeepsTheMultiplier)
{
    Layout L;
    L.set(wood, 1, 3, 3, 3);
    L.done();
    L.put(fire, 2, 3, 4);
    spot s = L.at(3, 3);
    EXPECT_EQ(s.t, fire);
    EXPECT_EQ(s.w, 2);
    EXPECT_EQ(s.m, 3);
    EXPECT_EQ(player[2].p, 2 * 3 + 2);  // captured fire x3 plus the placed fire
    EXPECT_EQ(player[1].p, 0);
}

TEST(Reactions, OnlyTheFirstNeighbourInOrderActsOnThePlacedCard)
{
    // Ice with fire above and wind to its right: the fire melts it into
    // water of the fire's owner; the wind would freeze water but no longer acts.
    Layout L(6, 3);
    L.set(fire, 2, 2, 1);
    L.set(wind, 3, 3, 2);
    L.done();
    L.put(ice, 1, 2, 2);
    EXPECT_EQ(L.t(2, 1), fire);
    EXPECT_EQ(L.t(3, 2), wind);
    EXPECT_EQ(L.t(2, 2), water);
    EXPECT_EQ(L.at(2, 2).w, 2);
}

TEST(Reactions, NeighboursAreTakenAboveRightBelowLeft)
{
    // Two fires of different owners could burn the placed wood; the one
    // below comes before the one on the left.
    Layout L(6, 3);
    L.set(fire, 2, 2, 3);   // below
    L.set(fire, 3, 1, 2);   // left
    L.done();
    L.put(wood, 1, 2, 2);
    EXPECT_EQ(L.t(2, 2), fire);
    EXPECT_EQ(L.at(2, 2).w, 2);
}

TEST(Pushes, WindPushesFireOffTheEdge)
{
    Layout L;
    L.set(fire, 2, 0, 2);
    L.done();
    LookCapture looks(L.b);
    L.put(wind, 1, 1, 2);
    EXPECT_EQ(L.t(0, 2), none);
    EXPECT_EQ(L.at(0, 2).w, 0);
    EXPECT_EQ(looks.square(0, 2).path, ani_drown_fire);
    EXPECT_EQ(L.t(1, 2), wind);
    EXPECT_EQ(player[2].p, 0);
}

TEST(Pushes, BlockedFireStaysAndBurnsWhatBlocksIt)
{
    Layout L;
    L.set(wood, 1, 0, 2, 2);
    L.set(fire, 2, 1, 2);
    L.done();
    LookCapture looks(L.b);
    L.put(wind, 1, 2, 2);
    EXPECT_EQ(L.t(1, 2), fire);
    EXPECT_EQ(L.at(1, 2).w, 2);
    EXPECT_EQ(looks.square(1, 2).path, ani_fire_start);  // it starts again where it stays
    EXPECT_EQ(looks.square(1, 2).sample, 5);
    EXPECT_EQ(looks.square(1, 2).vol, 64);
    EXPECT_EQ(L.t(0, 2), fire);
    EXPECT_EQ(L.at(0, 2).w, 2);
    EXPECT_EQ(L.at(0, 2).m, 2);
}

TEST(Pushes, RockMovesWaterWhichReactsAtItsNewSquare)
{
    Layout L;
    L.set(water, 2, 3, 2, 2);
    L.set(fire, 1, 3, 0);  // above the square the water moves to
    L.done();
    L.put(rock, 1, 3, 3);  // below the water: pushes it up to (3,1)
    EXPECT_EQ(L.t(3, 2), none);
    EXPECT_EQ(L.at(3, 2).w, 0);
    EXPECT_EQ(L.at(3, 2).m, 2);  // the emptied square keeps its multiplier
    EXPECT_EQ(L.t(3, 1), water);
    EXPECT_EQ(L.at(3, 1).w, 2);
    EXPECT_EQ(L.at(3, 1).m, 2);
    EXPECT_EQ(L.t(3, 0), none);  // put out from its new square
}

TEST(SpecialCards, AntimatterEmptiesAroundAndVanishes)
{
    Layout L;
    L.set(wood, 2, 2, 1);
    L.set(xenon, 2, 3, 2);
    L.set(metal, 2, 2, 3);
    L.set(water, 2, 1, 2);
    L.done();
    L.put(anti, 1, 2, 2);
    EXPECT_EQ(L.t(2, 1), none);
    EXPECT_EQ(L.t(3, 2), xenon);
    EXPECT_EQ(L.t(2, 3), none);
    EXPECT_EQ(L.t(1, 2), none);
    EXPECT_EQ(L.t(2, 2), none);
    EXPECT_EQ(L.at(2, 2).w, 0);
}

TEST(SpecialCards, MorphConvertsNeighboursAndVanishesWhenNotAlone)
{
    Layout L;
    L.set(wood, 2, 2, 1, 2);
    L.set(xenon, 2, 3, 2);
    L.done();
    srand(7);
    L.put(morph, 1, 2, 2);
    EXPECT_EQ(L.t(2, 2), none);
    spot w = L.at(2, 1);
    EXPECT_GE(w.t, wind);
    EXPECT_LE(w.t, ice);
    EXPECT_EQ(w.w, 1);
    EXPECT_EQ(w.m, 2);
    EXPECT_EQ(L.t(3, 2), xenon);
    EXPECT_EQ(player[1].p, card_points[w.t] * 2);
}

TEST(SpecialCards, LoneMorphBecomesANaturalElementOfItsOwner)
{
    Layout L;
    L.done();
    LookCapture looks(L.b);
    L.put(morph, 1, 4, 4, 1);
    spot s = L.at(4, 4);
    EXPECT_GE(s.t, wind);
    EXPECT_LE(s.t, ice);
    EXPECT_EQ(s.w, 1);
    EXPECT_EQ(looks.square(4, 4).path, start_path_of(s.t));
    EXPECT_EQ(looks.square(4, 4).sample, put_sound_of(morph));  // the element keeps the morph's sound
}

TEST(BoardAccess, OffBoardPositionsAreOrdinaryInput)
{
    Layout L;
    L.set(fire, 1, 0, 0);
    L.done();
    int off = 0;
    spot s = L.b->get_spot(-1, 0, off);
    EXPECT_EQ(off, 1);
    EXPECT_TRUE(same_spot(s, emptysq));
    L.b->get_spot(0, 0, off);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(L.b->whatis(numsq, 0), none);
    EXPECT_EQ(L.b->whatis(0, -1), none);

    int before[3];
    L.b->save_scores(before);
    EXPECT_EQ(L.put(wind, 1, numsq, 0), 0);
    EXPECT_EQ(L.put(wind, 1, 0, -1), 0);
    int after[3];
    L.b->save_scores(after);
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(L.t(0, 0), fire);
}

TEST(Presentation, PlacementAndReactionsCueSoundsAndAnimations)
{
    Layout L;
    L.set(wood, 2, 2, 1);
    L.set(water, 2, 2, 3);
    L.done();
    LookCapture looks(L.b);
    L.put(fire, 1, 2, 2);  // burns the wood above, is put out by the water below
    LookCapture::look wood_sq = looks.square(2, 1);
    EXPECT_EQ(wood_sq.path, ani_burn_tree);
    EXPECT_EQ(wood_sq.sample, 5);
    EXPECT_EQ(wood_sq.delay, 300);
    EXPECT_EQ(wood_sq.vol, 32);
    LookCapture::look placed = looks.square(2, 2);
    EXPECT_EQ(L.t(2, 2), none);
    EXPECT_EQ(placed.path, ani_drown_fire);
    EXPECT_EQ(placed.sample, 0);
    EXPECT_EQ(placed.vol, 84);
    EXPECT_EQ(looks.square(2, 3).cues, 0) << "the water is not changed";

    looks.cues().clear();
    L.put(rock, 1, 5, 5);  // nothing around: only its own placement cue
    ASSERT_EQ(looks.cues().size(), 1u);
    LookCapture::look r = looks.square(5, 5);
    EXPECT_EQ(r.path, ani_rock_start);
    EXPECT_EQ(r.sample, 11);
    EXPECT_EQ(r.delay, 0);
    EXPECT_EQ(r.vol, 255);

    // Antimatter and morph make no sound of their own on what they
    // change, and silence what it was waiting to make.
    looks.cues().clear();
    L.set(fire, 2, 0, 1);
    L.done();
    L.put(anti, 1, 0, 0);
    EXPECT_EQ(looks.square(0, 1).path, ani_drown_fire);
    EXPECT_EQ(looks.square(0, 1).sounds, 1);
    EXPECT_EQ(looks.square(0, 1).sample, -1);
}

TEST(Presentation, OnlyTheGameBoardTellsItsLooks)
{
    Layout L;
    L.set(wood, 2, 2, 1);
    L.done();
    LookCapture looks;  // no game board
    L.put(fire, 1, 2, 2);
    L.b->clear_of(fire);
    L.b->season_change(1);
    EXPECT_EQ(looks.cues().size(), 0u) << "a board that is not the game's";

    gameboard = L.b;
    BOARD* trial = L.b->copy();
    trial->put_spot(card(fire, 1), 4, 4);
    trial->put_spot(card(morph, 1), 0, 0);
    trial->clear_of(fire);
    delete trial;
    EXPECT_EQ(looks.cues().size(), 0u) << "a trial copy of the game board";
    L.put(fire, 1, 4, 4);
    EXPECT_EQ(looks.cues().size(), 1u) << "the game board itself";
    gameboard = nullptr;
}

TEST(Scoring, PointsAreCardPointsTimesMultiplierForTheOwner)
{
    Layout L(6, 3);
    L.set(fire, 2, 0, 0, 3);
    L.set(wood, 2, 5, 5);
    L.set(xenon, 3, 1, 1);
    L.set(rock, 0, 2, 2, 3);
    L.done();
    EXPECT_EQ(player[2].p, 9);
    EXPECT_EQ(player[3].p, 0);
    EXPECT_EQ(player[1].p, 0);
    int sk[4];
    L.b->save_scores(sk);
    EXPECT_EQ(sk[0], 0);
    EXPECT_EQ(sk[2], 9);
}

TEST(Scoring, DebtBeyondTheBoardPointsIsForgivenForGood)
{
    Layout L;
    L.set(wood, 1, 0, 0);
    L.set(wind, 1, 5, 5);  // 4 board points
    player[1].otr = -10;
    L.done();
    EXPECT_EQ(player[1].otr, -4);
    int sk[3];
    L.b->save_scores(sk);
    EXPECT_EQ(sk[1], 0);
    L.put(wood, 1, 3, 3);
    L.put(wood, 1, 3, 1);  // board points rise by 6 to 10
    L.b->save_scores(sk);
    EXPECT_EQ(player[1].p, 10);
    EXPECT_EQ(sk[1], 6);
}

TEST(Scoring, GamedoneExactlyWhenNoSquareInPlayIsEmpty)
{
    Layout L(4, 2);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++)
            if (x != 3 || y != 3) L.set(xenon, 1, x, y);
    L.set(fire, 1, 11, 11);  // outside the board in play: does not count
    L.done();
    EXPECT_EQ(gamedone, 0);
    L.put(rock, 2, 3, 3);
    EXPECT_EQ(gamedone, 1);
}

TEST(Scoring, SaveScoresWritesOneEntryPerPlayerAndNobody)
{
    Layout L(6, 4);
    L.set(wood, 4, 0, 0);
    L.done();
    int sk[8];
    for (int& v : sk) v = -99;
    L.b->save_scores(sk);
    EXPECT_EQ(sk[0], 0);
    EXPECT_EQ(sk[4], 3);
    EXPECT_EQ(sk[5], -99);
}

TEST(TrialCopies, NeverTouchThePlayerTableOrGamedone)
{
    Layout L(4, 2);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++)
            if (x != 3 || y != 3) L.set(xenon, 2, x, y);
    L.set(wood, 1, 0, 0);
    player[1].otr = -20;
    player[2].otr = 5;
    L.done();
    int p1 = player[1].p, o1 = player[1].otr, p2 = player[2].p, o2 = player[2].otr;
    int live[3];
    L.b->save_scores(live);

    BOARD* t = L.b->copy();
    EXPECT_TRUE(t->is_trial());
    t->put_spot(card(fire, 2, 3), 3, 3);  // fills the copy
    int sk[3];
    t->save_scores(sk);
    EXPECT_EQ(sk[1], 0);
    EXPECT_EQ(sk[2], 6 + 5);  // fire x3 plus other points
    t->clear_of(wood);        // player 1's total on the copy would be -3
    t->save_scores(sk);
    EXPECT_EQ(sk[1], 0);
    t->season_change(3);
    t->rescore();
    delete t;

    EXPECT_EQ(gamedone, 0);
    EXPECT_EQ(player[1].p, p1);
    EXPECT_EQ(player[1].otr, o1);
    EXPECT_EQ(player[2].p, p2);
    EXPECT_EQ(player[2].otr, o2);
    EXPECT_EQ(L.t(3, 3), none);
    int again[3];
    L.b->save_scores(again);
    EXPECT_EQ(memcmp(live, again, sizeof live), 0);
}

TEST(Lightning, AloneChangesNothingButItsOwnSquare)
{
    Layout L;
    L.set(water, 2, 4, 4);
    L.done();
    L.put(ltning, 1, 1, 1);
    EXPECT_EQ(L.t(1, 1), none);
    EXPECT_EQ(L.at(1, 1).w, 0);
    EXPECT_EQ(L.t(4, 4), water);
}

TEST(Lightning, TravelsThroughMetalOnly)
{
    Layout L;
    L.set(metal, 2, 1, 0);
    L.set(metal, 2, 2, 0);
    L.set(metal, 2, 3, 0);
    L.set(water, 2, 4, 0);   // far end of the chain: becomes wind of the striker
    L.set(wood, 2, 0, 1);    // next to the struck square: set on fire
    L.set(rock, 2, 0, 2);    // next to the wood only: not reached
    L.set(ice, 2, 4, 1);     // next to the water only: not reached
    L.done();
    L.put(ltning, 1, 0, 0);
    EXPECT_EQ(L.t(4, 0), wind);
    EXPECT_EQ(L.at(4, 0).w, 1);
    for (int x = 1; x <= 3; x++) {
        EXPECT_EQ(L.t(x, 0), metal);
        EXPECT_EQ(L.at(x, 0).w, 2);
    }
    EXPECT_EQ(L.t(0, 1), fire);
    EXPECT_EQ(L.at(0, 1).w, 1);
    EXPECT_EQ(L.t(0, 2), rock);
    EXPECT_EQ(L.t(4, 1), ice);
    EXPECT_EQ(L.t(0, 0), none);
}

TEST(Lightning, ConvertsEachElementAsTheTableSays)
{
    struct { ptyp before, after; } cases[] = {
        {wind, water}, {wood, fire}, {rock, none}, {fire, fire},
        {water, wind}, {ice, water}, {metal, metal}, {xenon, xenon}};
    for (auto c : cases) {
        Layout L;
        L.set(c.before, 2, 3, 2, 2);
        L.done();
        L.put(ltning, 1, 3, 3);
        EXPECT_EQ(L.t(3, 2), c.after) << piecestr[c.before];
        EXPECT_EQ(L.at(3, 2).m, 2);
        int expected_owner = c.after == none ? 0 : (c.after == c.before ? 2 : 1);
        EXPECT_EQ(L.at(3, 2).w, expected_owner) << piecestr[c.before];
    }
}

TEST(BoardWide, ClearOfEmptiesOneElementAndRescores)
{
    Layout L;
    L.set(wood, 1, 0, 0, 2);
    L.set(wood, 2, 5, 5);
    L.set(fire, 1, 3, 3);
    L.done();
    EXPECT_EQ(player[1].p, 8);
    LookCapture looks(L.b);
    L.b->clear_of(wood);
    EXPECT_EQ(L.t(0, 0), none);
    EXPECT_EQ(L.at(0, 0).w, 0);
    EXPECT_EQ(L.at(0, 0).m, 2);
    EXPECT_EQ(looks.square(0, 0).path, ani_frost_tree);
    EXPECT_EQ(looks.square(0, 0).sounds, 0);
    EXPECT_EQ(looks.square(3, 3).cues, 0);
    EXPECT_EQ(L.t(5, 5), none);
    EXPECT_EQ(L.t(3, 3), fire);
    EXPECT_EQ(player[1].p, 2);
    EXPECT_EQ(player[2].p, 0);
}

TEST(BoardWide, SeasonsConvertOneElementWithoutRescoring)
{
    struct { int sc; ptyp from, to; const aspath* ani; } cases[] = {
        {1, water, wood, ani_growtree_water},
        {2, ice, water, ani_melt_ice},
        {3, wood, none, ani_frost_tree},
        {4, water, ice, ani_freeze_water}};
    for (auto c : cases) {
        Layout L;
        L.set(c.from, 1, 1, 1, 3);
        L.set(rock, 2, 2, 2);
        L.done();
        int before = player[1].p;
        LookCapture looks(L.b);
        L.b->season_change(c.sc);
        EXPECT_EQ(L.t(1, 1), c.to) << "season " << c.sc;
        EXPECT_EQ(L.at(1, 1).w, c.to == none ? 0 : 1);
        EXPECT_EQ(L.at(1, 1).m, 3);
        EXPECT_EQ(looks.square(1, 1).path, c.ani);
        EXPECT_EQ(looks.square(2, 2).cues, 0);
        EXPECT_EQ(L.t(2, 2), rock);
        EXPECT_EQ(player[1].p, before);  // scores change at the next rescoring
    }
    Layout L;
    L.set(water, 1, 1, 1);
    L.done();
    L.b->season_change(0);
    EXPECT_EQ(L.t(1, 1), water);
    L.b->season_change(1);
    L.b->season_change(3);  // spring then fall: the former water is gone too
    EXPECT_EQ(L.t(1, 1), none);
}

TEST(NewBoard, SameSeedGivesTheSameBoardAndOnlyNaturalElements)
{
    reset_game(12, 2);
    srand(42);
    BOARD* a = new BOARD(1);
    srand(42);
    BOARD* b = new BOARD(1);
    int counts[NUM_PTYP] = {0};
    for (int x = 0; x < 12; x++)
        for (int y = 0; y < 12; y++) {
            int off;
            spot sa = a->get_spot(x, y, off), sb = b->get_spot(x, y, off);
            EXPECT_EQ(sa.t, sb.t);
            EXPECT_EQ(sa.w, 0);
            EXPECT_EQ(sa.m, 1);
            counts[sa.t]++;
        }
    EXPECT_EQ(counts[metal], 0);
    EXPECT_GT(counts[none], 144 / 2);
    delete a;
    delete b;
}

TEST(NewBoard, SquaresAppearAndAnEarlierGameShowsAtRest)
{
    reset_game(5, 2);
    piecesowned = 3;
    for (int p = 1; p <= 2; p++)
        for (int c = 0; c < 3; c++) drawcard((char)p, (char)c);
    LookCapture looks;
    new_game_board();
    // Every square in play starts its start animation, with no sound.
    EXPECT_EQ(looks.cues().size(), 25u);
    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++) {
            LookCapture::look l = looks.square(x, y);
            EXPECT_EQ(l.path, start_path_of(gameboard->whatis(x, y)));
            EXPECT_EQ(l.sounds, 1);
            EXPECT_EQ(l.sample, -1);
        }

    // Back to a game value kept earlier: nothing of what was cued since
    // stays; every square and card rests in its type's animation, silent.
    game_state before = the_game;
    gameboard->put_spot(card(rock, 1), 2, 2);
    drawcard(1, 0);
    looks.cues().clear();
    game_restore(before);
    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++) {
            LookCapture::look l = looks.square(x, y);
            EXPECT_EQ(l.path, loop_path_of(gameboard->whatis(x, y))) << x << "," << y;
            EXPECT_EQ(l.sample, -1);
        }
    for (int p = 1; p <= 2; p++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(looks.card(p, c).path, loop_path_of(player[p].got[c].t));
    EXPECT_EQ(looks.cues().size(), 25u + 6u);
    free_game();
}

TEST(NewBoard, FillDrawsXThenY)
{
    // Square (x, y) takes the (x * numsq + y)-th draw.
    reset_game(4, 2);
    srand(99);
    int draws[16];
    for (int& d : draws) d = rand() % 40;
    srand(99);
    BOARD b(1);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++) {
            int d = draws[x * 4 + y];
            EXPECT_EQ(b.whatis(x, y), d < 7 ? d : none);
        }
}
