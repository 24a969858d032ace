// Players, dealing and the turn order.
#include <map>

#include "rules_fixture.h"

// Each row sets up a turn and checks where nextplayer lands. The step is added and wrapped into 1
// to players: with six players, 5 and step 2 give 7, which wraps to 1; with three, 1 and step -2
// give -1, which wraps to 2. A step of two is good for one turn, so dir_after is 1 or -1 with the
// sign kept.
TEST(TurnOrder, PassesWithWrapSkipAndReverse)
{
    struct Case {
        int players, start, dir;
        int next, dir_after;
    } cases[] = {
        {3, 1, 1, 2, 1},  {3, 3, 1, 1, 1},  {3, 1, -1, 3, -1}, {3, 3, -1, 2, -1},
        {4, 2, 2, 4, 1},  {3, 1, -2, 2, -1}, {2, 1, 2, 1, 1},  {2, 2, -2, 2, -1},
        {6, 5, 2, 1, 1},
    };
    for (auto c : cases) {
        reset_game(6, c.players);
        cplayer = c.start;
        playdir = c.dir;
        // Any value but 0 will do here; it lets the check below show that passing the turn clears
        // the choice.
        choice = 2;
        nextplayer();
        EXPECT_EQ(cplayer, c.next) << c.players << " players from " << c.start << " dir " << c.dir;
        EXPECT_EQ(playdir, c.dir_after);
        EXPECT_EQ(choice, 0);
    }
}

TEST(TurnOrder, ThreePlayersGoRoundInBothDirections)
{
    reset_game(6, 3);
    // Four looks at three seats, so that the last one shows the wrap from 3 back to 1.
    int seen[4];
    for (int i = 0; i < 4; i++) {
        seen[i] = cplayer;
        nextplayer();
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 3);
    EXPECT_EQ(seen[3], 1);
    // The loop passed the turn once more after its last look and left player 2 on turn, so the
    // seat is set again.
    cplayer = 1;
    playdir = -1;
    nextplayer();
    EXPECT_EQ(cplayer, 3);
    nextplayer();
    EXPECT_EQ(cplayer, 2);
}

TEST(Dealing, TypeThenMultiplierFromTwoDraws)
{
    reset_game();
    srand(1234);
    // The expected card is worked out here by the same two draws that drawcard must make, in the
    // same order; seeding again with 1234 then replays them.
    int r1 = rand() % 34 + 1;
    int r2 = rand() % 18 + 1;
    // Draws 18 to 34 fold back onto types 1 to 6: 18 gives 1 and 34 gives 5. Together with the
    // direct draws, types 1 to 5 have four chances in 34, type 6 has three and types 7 to 17 have
    // one.
    if (r1 > 17) r1 = r1 % 6 + 1;
    int m = (r2 > 3 || r1 > 6) ? 1 : r2;
    srand(1234);
    LookCapture looks;
    drawcard(2, 1);
    EXPECT_EQ(player[2].got[1].t, r1);
    EXPECT_EQ(player[2].got[1].m, m);
    EXPECT_EQ(player[2].got[1].w, 2);
    // The new card shows its type's resting animation, making no sound.
    EXPECT_EQ(looks.card(2, 1).path, loop_path_of(r1));
    EXPECT_EQ(looks.card(2, 1).sounds, 0);
    EXPECT_EQ(looks.cues().size(), 1u);
}

TEST(Dealing, FollowsTheWeightsAndMultipliesOnlyNaturalCards)
{
    reset_game();
    srand(5);
    // 10000 cards for each of the 34 chances, so a type of weight 1 may miss its count by 500. The
    // fixed seed makes the outcome repeatable.
    const int n = 340000;
    std::map<int, int> count;
    int mult[4] = {0};
    for (int i = 0; i < n; i++) {
        drawcard(1, 0);
        const spot& c = player[1].got[0];
        count[c.t]++;
        ASSERT_GE(c.t, wind);
        ASSERT_LE(c.t, bonus);
        ASSERT_GE(c.m, 1);
        ASSERT_LE(c.m, 3);
        if (c.t > ice) {
            ASSERT_EQ(c.m, 1) << piecestr[c.t];
        } else {
            mult[c.m]++;
        }
    }
    EXPECT_EQ(count[none], 0);
    for (int t = wind; t <= bonus; t++) {
        double weight = t <= water ? 4 : t == ice ? 3 : 1;
        double expected = n * weight / 34.0;
        EXPECT_NEAR(count[t], expected, expected * 0.05) << piecestr[t];
    }
    // Multipliers 2 and 3 each come from one draw in 18, counted among the types up to ice only.
    int naturals = mult[1] + mult[2] + mult[3];
    EXPECT_NEAR(mult[2], naturals / 18.0, naturals / 18.0 * 0.07);
    EXPECT_NEAR(mult[3], naturals / 18.0, naturals / 18.0 * 0.07);
}

TEST(Dealing, GivecardsFillsTheFirstSlotsOnly)
{
    reset_game();
    piecesowned = 5;
    for (int s = 0; s < 5; s++) {
        player[1].got[s].t = rock;
        player[1].got[s].m = 3;
        player[1].got[s].w = 1;
    }
    LookCapture looks;
    givecards(3, wild, 1);
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(player[1].got[s].t, wild);
        EXPECT_EQ(player[1].got[s].m, 1);
        EXPECT_EQ(player[1].got[s].w, 1);
        EXPECT_EQ(looks.card(1, s).path, ani_wild_loop);
    }
    EXPECT_EQ(looks.card(1, 3).cues, 0);
    // Slots 3 and 4 lie beyond the three cards given and keep the rock with its multiplier of 3.
    EXPECT_EQ(player[1].got[3].t, rock);
    EXPECT_EQ(player[1].got[4].m, 3);
}

TEST(Setup, NewGameDealsFullHandsAndStartsWithPlayerOne)
{
    // The state is made dirty first, so that a value setupgame forgets to reset shows up below.
    reset_game(6, 4);
    piecesowned = 6;
    cplayer = 3;
    playdir = -2;
    choice = 4;
    for (int c = 1; c <= 4; c++) {
        player[c].p = 12;
        player[c].otr = -3;
        for (auto& g : player[c].got) g.t = none;
    }
    setupgame();
    EXPECT_EQ(cplayer, 1);
    EXPECT_EQ(playdir, 1);
    EXPECT_EQ(choice, 0);
    for (int c = 1; c <= 4; c++) {
        EXPECT_EQ(player[c].p, 0);
        EXPECT_EQ(player[c].otr, 0);
        for (int s = 0; s < 6; s++) {
            EXPECT_NE(player[c].got[s].t, none) << "player " << c << " slot " << s;
            EXPECT_EQ(player[c].got[s].w, c);
        }
        EXPECT_EQ(player[c].got[6].t, none);  // beyond the hand size: untouched
    }
}
