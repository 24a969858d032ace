// "Master" and "Rookie": positions where looking past one move pays, the
// cross card and the stake, and whole seeded games in which neither player
// touches the live game while thinking nor leaves an answer out of range.
#include <stdio.h>

#include <string>

#include "cross.h"
#include "lookahead_fixture.h"
#include "settings.h"

namespace {

class Master : public LookaheadTest {};

TEST_F(Master, DoesNotHandTheNextPlayerACaptureItHoldsTheCardFor)
{
    // The rival's water x3 at (1,1) goes to whoever puts a wood next to it,
    // at (1,0) or (0,1). Taken now, it is lost at once: the rival's fire on
    // the other of the two squares turns it into his fire x3. The one-move
    // players take it; Master first plays the safe square (3,3): a fire next
    // to his own water is put out, so the water waits for Master's next wood.
    Xenon4 l;
    l.set(none, 0, 1, 0);
    l.set(none, 0, 0, 1);
    l.set(none, 0, 3, 3);
    l.set(water, 2, 1, 1, 3);
    l.done();
    hand(1, {wood, wood, wood});
    hand(2, {fire, fire, fire});

    ai_move mv = run(ai_master, l.b, 1);
    EXPECT_EQ(mv.play_x, 3);
    EXPECT_EQ(mv.play_y, 3);
    for (int var = 0; var < NUM_EXOSKELETONS; var++) {
        ai_move one = run(ai_exoskeleton, l.b, 1, var);
        EXPECT_TRUE((one.play_x == 1 && one.play_y == 0) || (one.play_x == 0 && one.play_y == 1))
            << exoskeleton_list[var].name << " " << one.play_x << "," << one.play_y;
    }

    // The line Master saw, played out: the capture first loses the water x3.
    BOARD* b = l.b->copy();
    b->put_spot(card(wood, 1), 1, 0);
    b->put_spot(card(fire, 2), 0, 1);
    EXPECT_EQ(b->whatis(1, 1), fire);
    int off;
    EXPECT_EQ(b->get_spot(1, 1, off).w, 2);
    delete b;
    // The safe square first, and the water is still there to take.
    b = l.b->copy();
    b->put_spot(card(wood, 1), 3, 3);
    b->put_spot(card(fire, 2), 1, 0);
    EXPECT_EQ(b->whatis(1, 0), none);  // put out by the water
    b->put_spot(card(wood, 1), 0, 1);
    EXPECT_EQ(b->whatis(1, 1), wood);
    EXPECT_EQ(b->get_spot(1, 1, off).w, 1);
    delete b;
}

TEST_F(Master, PlaysActionCardsFirstAndFillsTheHandOfTheOnlyRivalWithXenon)
{
    // Two players on an open board: for 2 points the rival's next three
    // moves are xenon, worth far more than the price (a spin brings about
    // its price of 1 on average, the point gamble its price). Without the
    // points Master takes nothing, and still plays the cross first, for a
    // fresh card.
    struct Case {
        const char* what;
        int otr;
        int option;
    } cases[] = {
        {"five points to spend", 5, ct_one_xenon},
        {"nothing to spend", 0, ct_none},
    };
    for (const Case& c : cases) {
        Layout l(6, 2);
        l.set(wood, 2, 0, 0);
        player[1].otr = c.otr;
        l.done();
        hand(1, {wood, cross, fire});
        hand(2, {rock, ice, wind});
        ai_move mv = run(ai_master, l.b, 1);
        EXPECT_EQ(mv.play_card, 1) << c.what;
        EXPECT_EQ(mv.cross_choice, c.option) << c.what;
        EXPECT_EQ(mv.worst_enemy, 2) << c.what;
        // Holes would rather place a card (a cross is worth 50 to it), and
        // would spin when it played the cross.
        ai_move one = run(ai_exoskeleton, l.b, 1, 2);
        EXPECT_NE(one.play_card, 1) << c.what;
        EXPECT_EQ(one.cross_choice, ct_random) << c.what;
    }
}

TEST_F(Master, AgainstSeveralRivalsBuysNoOptionThatCostsMoreThanASpin)
{
    Layout l(8, 4);
    l.set(wood, 2, 0, 0);
    player[1].otr = 12;
    l.done();
    hand(1, {wood, cross, fire});
    for (int p = 2; p <= 4; p++) hand(p, {rock, ice, wind});
    ai_move mv = run(ai_master, l.b, 1);
    EXPECT_EQ(mv.play_card, 1);
    EXPECT_TRUE(mv.cross_choice == ct_none || mv.cross_choice == ct_random) << mv.cross_choice;
}

TEST_F(Master, StakesAllWhenBehindAndNothingWhenAhead)
{
    struct Case {
        int mine, best_other, stake;
    } cases[] = {
        {0, 40, 10},   // far behind: only luck can help
        {19, 20, 10},  // a point behind
        {20, 20, 0},   // level
        {40, 0, 0},    // far ahead: nothing to win by it
    };
    for (const Case& c : cases)
        EXPECT_EQ(master_stake(c.mine, c.best_other), c.stake) << c.mine << " against " << c.best_other;

    // In a move: the totals of the live board decide; the one-move players
    // always stake 5.
    for (int behind = 0; behind < 2; behind++) {
        Layout l(6, 2);
        l.set(rock, behind ? 2 : 1, 0, 0, 3);
        l.done();
        hand(1, {wood, wood, wood});
        hand(2, {wood, wood, wood});
        EXPECT_EQ(run(ai_master, l.b, 1).gamble_choice, behind ? 10 : 0);
        EXPECT_EQ(run(ai_exoskeleton, l.b, 1, 2).gamble_choice, 5);
    }
}

TEST_F(Master, RookieNeverMissesABonusAndOtherwiseTakesTheBestOfTheSquaresItLooksAt)
{
    Layout l(6, 2);
    l.done();
    hand(1, {wood, bonus, fire});
    hand(2, {wood, wood, wood});
    ai_move mv = run(ai_rookie, l.b, 1);
    EXPECT_EQ(mv.play_card, 1);

    // One empty square with a capture, the rest taken by xenon: the few
    // squares drawn at random seldom hit it, but a legal move comes out.
    int found = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        srand(seed);
        Xenon4 x;
        x.set(none, 0, 2, 2);
        x.set(water, 2, 2, 3);
        x.done();
        hand(1, {wood, rock, ice});
        ai_move r = run(ai_rookie, x.b, 1);
        ASSERT_EQ(r.play_x, 2);
        ASSERT_EQ(r.play_y, 2);
        found += r.play_card == 0;  // the wood takes the water
    }
    EXPECT_GT(found, 0);
}

// ---------------------------------------------------------------------------
// Whole seeded games.

ai_func_t seat_kind[MAX_PLAYERS + 1];
std::string fault;  // the first fault seen, with where it was
int checked_moves;

// Plays the seat's player and checks what it did and what it answered.
void checked_move(ai_move& mv, BOARD* brd, int who, int var)
{
    GameState before(brd);
    memset(&mv, 0x55, sizeof mv);
    seat_kind[who](mv, brd, who, var);
    GameState after(brd);
    checked_moves++;
    if (!fault.empty()) return;
    char where[80];
    snprintf(where, sizeof where, "seed %u, seat %i, move %i: ", last_seed, who, checked_moves);
    auto fail = [&](const char* what) { fault = std::string(where) + what; };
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
}

TEST_F(Master, WholeSeededGamesLeaveTheLiveGameAloneAndFillEveryAnswer)
{
    ai_wait_timing = 0;
    fault.clear();
    checked_moves = 0;
    static const ai_func_t kinds[] = {ai_master, ai_rookie, ai_exoskeleton, ai_stoopid};
    int g = 0;
    for (int side = 4; side <= MAX_NUMSQ; side += 2)
        for (int n = 2; n <= MAX_PLAYERS; n += 2) {
            for (int round = 0; round < 2; round++, g++) {
                numsq = side;
                numplayers = n;
                piecesowned = 3 + g % 5;
                for (int s = 1; s <= n; s++) {
                    seat_kind[s] = kinds[(s + g) % 4];
                    if (s == 1) seat_kind[s] = g % 2 ? ai_rookie : ai_master;
                    player[s].ai_func = checked_move;
                    player[s].ai_var = 2;
                    snprintf(player[s].name, sizeof player[s].name, "seat %i", s);
                }
                game_seed = 7000 + g;
                setupgame();
                new_game_board();
                playgame();
                EXPECT_TRUE(gamedone) << "game " << g;
                free_game();
                game_seed = 0;
                ASSERT_TRUE(fault.empty()) << fault;
            }
        }
    EXPECT_GT(checked_moves, 500);
}

}  // namespace
