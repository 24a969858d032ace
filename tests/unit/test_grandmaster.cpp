// "Grandmaster": legal answers in whole seeded games of every shape, the
// live game and its random stream left alone, the same move for the same
// position and the same game for the same seed; its parameters; the set-up
// list's order.
#include <stdio.h>

#include <string>

#include "ai_params.h"
#include "cross.h"
#include "lookahead_fixture.h"
#include "settings.h"
#include "arena.h"

namespace {

// A small budget, so that whole games stay quick; the defaults come back.
struct SmallBudget {
    long budget = gm_budget, playouts = gm_playouts, cands = gm_candidates;
    SmallBudget(long b = 20000, long p = 6, long c = 4)
    {
        gm_budget = b;
        gm_playouts = p;
        gm_candidates = c;
    }
    ~SmallBudget()
    {
        gm_budget = budget;
        gm_playouts = playouts;
        gm_candidates = cands;
    }
};

class Grandmaster : public LookaheadTest {
protected:
    static ai_move run(BOARD* b, int mover) { return LookaheadTest::run(ai_grandmaster, b, mover, 7); }
};

std::string fault;
int checked_moves;

// Grandmaster in the seat, checked: the live game and the random stream as
// they were, every answer in range, and the same move when asked again.
void checked_move(ai_move& mv, BOARD* brd, int who, int var)
{
    GameState before(brd);
    unsigned s = (unsigned)rand();
    srand(s);
    memset(&mv, 0x55, sizeof mv);
    ai_grandmaster(mv, brd, who, var);
    int next = rand();
    srand(s);
    int expected = rand();
    GameState after(brd);
    checked_moves++;
    if (!fault.empty()) return;
    char where[80];
    snprintf(where, sizeof where, "seed %u, seat %i, move %i: ", last_seed, who, checked_moves);
    auto fail = [&](const char* what) { fault = std::string(where) + what; };
    if (next != expected) return fail("a number was taken from the game's random stream");
    if (!(before == after)) return fail("the live game changed");
    if (ai_depth != 0) return fail("ai_depth not back to 0");
    if (mv.play_card < 0 || mv.play_card >= piecesowned) return fail("play_card out of the hand");
    int t = player[who].got[mv.play_card].t;
    if (!is_action_card(t) && brd->whatis(mv.play_x, mv.play_y) != none)
        return fail("a board card aimed at a square that is not empty");
    if (!is_action_card(t) && !between(mv.play_x, 0, numsq - 1)) return fail("square off the board");
    if (!between(mv.cross_choice, 0, CROSS_OPTIONS - 1)) return fail("cross_choice");
    if (!between(mv.wild_choice, wind, metal)) return fail("wild_choice");
    if (!between(mv.gamble_choice, 0, 10)) return fail("gamble_choice");
    if (!between(mv.season_choice, 0, 4)) return fail("season_choice");
    if (!between(mv.worst_enemy, 1, numplayers) || mv.worst_enemy == who) return fail("worst_enemy");
    if (!between(mv.swap_with, 1, numplayers) || mv.swap_with == who) return fail("swap_with");
    if (!between(mv.hate_element, wind, metal)) return fail("hate_element");
    if (checked_moves % 7 == 0) {
        ai_move again;
        ai_grandmaster(again, brd, who, var);
        if (memcmp(&again, &mv, sizeof mv) != 0) return fail("another move for the same position");
    }
}

TEST_F(Grandmaster, DoesNotHandTheNextPlayerACaptureItHoldsTheCardFor)
{
    // The rival's water x3 at (1,1) goes to whoever puts a wood next to it,
    // at (1,0) or (0,1); taken now, the rival's only fire, on the other
    // square, turns it into his fire x3 at once. The one-move players take
    // it; played forward, the safe square (3,3) comes first: the rival's
    // fire next to his water is put out, or his xenon fills one of the two
    // squares, and the water x3 is taken on the other.
    Xenon4 l;
    l.set(none, 0, 1, 0);
    l.set(none, 0, 0, 1);
    l.set(none, 0, 3, 3);
    l.set(water, 2, 1, 1, 3);
    l.done();
    hand(1, {wood, wood, wood});
    hand(2, {fire, xenon, xenon});

    ai_move mv = run(l.b, 1);
    EXPECT_EQ(mv.play_x, 3);
    EXPECT_EQ(mv.play_y, 3);
    for (int var = 0; var < NUM_EXOSKELETONS; var++) {
        ai_move one;
        ai_exoskeleton(one, l.b, 1, var);
        EXPECT_TRUE((one.play_x == 1 && one.play_y == 0) || (one.play_x == 0 && one.play_y == 1))
            << exoskeleton_list[var].name << " " << one.play_x << "," << one.play_y;
    }
}

TEST_F(Grandmaster, PlayedForwardBringsTheSeasonThatPaysWithTheCardPlacedAfterIt)
{
    // The rival's water x3 at (1,1) is worth 3; spring makes it his wood x3
    // (9), winter his ice x3 (6), so looked at alone every season costs and
    // Master keeps things as they are. But the mover plays again after the
    // season card: a fire at (1,0) burns the wood x3 into his own fire x3,
    // while next to the water it is put out, and next to the ice it melts
    // it into a water x3 that puts it out.
    Xenon4 l;
    l.set(none, 0, 1, 0);
    l.set(none, 0, 3, 3);
    l.set(water, 2, 1, 1, 3);
    l.done();
    hand(1, {schange, fire, fire});
    hand(2, {xenon, xenon, xenon});

    ai_move master = LookaheadTest::run(ai_master, l.b, 1, 5);
    EXPECT_EQ(master.play_card, 0);
    EXPECT_EQ(master.season_choice, 0);
    long saved = gm_season;
    gm_season = 1;
    ai_move mv = run(l.b, 1);
    EXPECT_EQ(mv.play_card, 0);
    EXPECT_EQ(mv.season_choice, 1);

    // Without playing the season forward it is Master's answer.
    gm_season = 0;
    EXPECT_EQ(run(l.b, 1).season_choice, 0);
    gm_season = saved;

    // The line it saw: spring, then the fire takes the wood x3.
    BOARD* b = l.b->copy();
    b->season_change(1);
    b->put_spot(card(fire, 1), 1, 0);
    int off;
    EXPECT_EQ(b->whatis(1, 1), fire);
    EXPECT_EQ(b->get_spot(1, 1, off).w, 1);
    delete b;
}

TEST_F(Grandmaster, WholeSeededGamesOfEveryShapeLeaveTheGameAloneAndFillEveryAnswer)
{
    SmallBudget small;
    ai_wait_timing = 0;
    fault.clear();
    checked_moves = 0;
    int g = 0;
    for (int side = 4; side <= MAX_NUMSQ; side += 4)
        for (int n = 2; n <= MAX_PLAYERS; n += 2, g++) {
            numsq = side;
            numplayers = n;
            piecesowned = 3 + g % 5;
            for (int s = 1; s <= n; s++) {
                const ai_container& k = ai_list[s == 1 ? 7 : 1 + (s + g) % 6];
                player[s].ai_func = s == 1 ? checked_move : k.ai_func;
                player[s].ai_var = k.ai_var;
                snprintf(player[s].name, sizeof player[s].name, "seat %i", s);
            }
            game_seed = 9100 + g;
            setupgame();
            new_game_board();
            playgame();
            EXPECT_TRUE(gamedone) << "game " << g;
            free_game();
            game_seed = 0;
            ASSERT_TRUE(fault.empty()) << fault;
        }
    EXPECT_GT(checked_moves, 100);
}

TEST_F(Grandmaster, ASeededGamePlaysOutTheSameEveryTime)
{
    SmallBudget small;
    const int kinds[2] = {7, 5};
    arena_game a, b;
    arena_play(kinds, 2, 6, 3, 4242, a, nullptr);
    arena_play(kinds, 2, 6, 3, 4242, b, nullptr);
    EXPECT_EQ(a.board_hash, b.board_hash);
    EXPECT_EQ(a.moves, b.moves);
    for (int s = 1; s <= 2; s++) EXPECT_EQ(a.total[s], b.total[s]);
}

TEST_F(Grandmaster, ParametersAreSetByNameWithinTheirRange)
{
    long saved = gm_candidates;
    char why[200] = "";
    EXPECT_TRUE(ai_param_set("gm_candidates=5", why, sizeof why));
    EXPECT_EQ(gm_candidates, 5);
    struct Case {
        const char* arg;
        const char* reason;
    } bad[] = {
        {"gm_candidates", "NAME=VALUE"},
        {"gm_candidates=0", "from 1 to 64"},
        {"gm_candidates=5x", "from 1 to 64"},
        {"gm_candidates=", "from 1 to 64"},
        {"no_such=3", "no parameter called 'no_such'"},
    };
    for (const Case& c : bad) {
        why[0] = 0;
        EXPECT_FALSE(ai_param_set(c.arg, why, sizeof why)) << c.arg;
        EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << c.arg << ": " << why;
    }
    EXPECT_EQ(gm_candidates, 5);
    gm_candidates = saved;
}

TEST_F(Grandmaster, TheSetUpListGoesFromTheWeakestToTheStrongestAndKeepsTheNumbers)
{
    const char* expected[NUM_AI_KINDS] = {"Human", "Stoopid", "Rookie", "Sparky", "Mega-X",
                                          "Holes", "Master",  "Grandmaster"};
    for (int p = 0; p < NUM_AI_KINDS; p++) {
        EXPECT_STREQ(ai_name_list[ai_kind_at(p)], expected[p]) << p;
        EXPECT_EQ(ai_position_of(ai_kind_at(p)), p);
    }
    // The numbers stored in vorna.cfg keep their meaning.
    EXPECT_STREQ(ai_name_list[5], "Master");
    EXPECT_STREQ(ai_name_list[6], "Rookie");
    EXPECT_STREQ(ai_name_list[7], "Grandmaster");
    EXPECT_EQ(ai_kind_at(-1), 0);
    EXPECT_EQ(ai_kind_at(NUM_AI_KINDS), 0);
    EXPECT_EQ(ai_position_of(99), 0);
}

}  // namespace
