// The game as one value: a copy put back plays on exactly as the game did,
// the random stream included; taking moves back from copies gives the game a
// replay from the seed gives; what was taken back is made again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "fresh_game.h"
#include "history.h"
#include "replay_fixture.h"

std::function<int(int& x, int& y)> human_plays;

namespace {

class GameValue : public ::testing::Test {
protected:
    game_front saved_front;
    FILE* saved_trace;
    void SetUp() override
    {
        saved_front = game_ui;
        saved_trace = ai_trace;
        human_plays = [](int& x, int& y) { return plain_move(none, x, y); };
    }
    void TearDown() override
    {
        history_keep(0);
        free_game();
        game_ui = saved_front;
        ai_trace = saved_trace;
        ai_test = 0;
    }

    // A table set up and dealt from seed, its turns to be played by hand.
    static void deal(const std::vector<int>& kinds, int side, int hand, unsigned seed)
    {
        play_seeded(kinds, side, hand, seed);  // sets the table up ...
        game_seed = seed;                      // ... and deals it again
        setupgame();
        game_seed = 0;
        new_game_board();
    }
    static void play_to_end()
    {
        while (!gamedone) ASSERT_TRUE(play_turn());
    }
};

TEST_F(GameValue, TheRandomStreamDrawsWhatTheLibraryDrawsAndTravelsWithACopy)
{
    // rand() after srand() is the library's generator, as before.
    for (unsigned seed : {1u, 5u, 764685247u, 4000000000u}) {
        SCOPED_TRACE(seed);
        char buf[128];
        random_data rd;
        memset(&rd, 0, sizeof rd);
        initstate_r(seed, buf, sizeof buf, &rd);
        srand(seed);
        for (int i = 0; i < 100; i++) {
            int32_t want;
            random_r(&rd, &want);
            ASSERT_EQ(rand(), want);
        }
    }
    srand(77);
    game_state copy = the_game;
    std::vector<int> first = next_draws();
    game_state after = the_game;
    EXPECT_FALSE(game_same(copy, after));
    EXPECT_NE(game_hash(copy), game_hash(after));
    game_restore(copy);
    EXPECT_TRUE(game_same(copy, the_game));
    EXPECT_EQ(game_hash(copy), game_hash(the_game));
    EXPECT_EQ(next_draws(), first);
    game_restore(copy);
    EXPECT_EQ(next_draws(), first) << "a copy can be put back twice";
}

TEST_F(GameValue, ACopyPutBackAtAnyTurnPlaysOnToTheSameGame)
{
    const struct {
        std::vector<int> kinds;  // 0 the scripted human
        int side, hand;
        unsigned seed;
    } tables[] = {
        {{1, 2, 3}, 5, 3, 21}, {{4, 5, 6}, 5, 4, 22}, {{0, 6, 1}, 5, 5, 23}, {{2, 3, 4, 5, 6, 1}, 6, 7, 24},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.seed);
        deal(t.kinds, t.side, t.hand, t.seed);
        std::vector<game_state> copies;
        while (!gamedone) {
            copies.push_back(the_game);
            ASSERT_TRUE(play_turn());
        }
        game_state end = the_game;
        std::vector<int> end_draws = next_draws();
        ASSERT_GT(copies.size(), 10u);
        for (size_t k = 0; k < copies.size(); k += 3) {
            SCOPED_TRACE(k);
            game_restore(copies[k]);
            play_to_end();
            std::vector<std::string> log_end, log_now;
            for (int i = 0; i < end.log.glog.n; i++) log_end.push_back(end.log.glog[i]);
            for (int i = 0; i < gamelog->glog.n; i++) log_now.push_back(gamelog->glog[i]);
            ASSERT_EQ(log_now, log_end);
            for (int c = 1; c <= numplayers; c++) ASSERT_EQ(player[c].p + player[c].otr, end.player[c].p + end.player[c].otr);
            ASSERT_TRUE(record_same(game_rec, end.game_rec));
            ASSERT_TRUE(game_same(the_game, end));
            ASSERT_EQ(next_draws(), end_draws);
        }
    }
}

// What a turn of the record did: a card placed, an action card, a spin of
// the cross card, a season, a gamble (bought, or a stake on double or
// nothing).
enum TurnKind { placed, action, spin, season_turn, gamble_turn };

int kind_of(const record_turn& t)
{
    if (t.x >= 0) return placed;
    int kind = action;
    for (int k = 0; k < t.nanswers; k++) {
        const record_answer& a = t.a[k];
        if (a.what == ra_stake || (a.what == ra_option && (a.value == ct_gamble12 || a.value == ct_gamble18)))
            return gamble_turn;
        if (a.what == ra_season) kind = season_turn;
        if (a.what == ra_option && a.value == ct_random) kind = spin;
    }
    return kind;
}

TEST_F(GameValue, UndoFromCopiesGivesWhatAReplayGivesAndRedoComesBack)
{
    history_keep(1);
    // Seeds until every kind of turn has come up.
    std::vector<std::pair<unsigned, int>> found(5, {0, -1});  // seed and turn, by kind
    for (unsigned seed = 40; seed < 1000; seed++) {
        int missing = 0;
        for (auto& f : found) missing += f.second < 0;
        if (!missing) break;
        deal({0, 1, 2}, 6, 5, seed);
        play_to_end();
        for (size_t i = 1; i < game_rec.turns.size(); i++) {
            int k = kind_of(game_rec.turns[i]);
            if (found[k].second < 0) found[k] = {seed, (int)i};
        }
    }
    struct Case {
        const char* name;
        int kind;
        int twice;  // a second undo, further back, right after the first
    };
    const Case cases[] = {{"a placement", placed, 0}, {"an action card", action, 0}, {"a spin", spin, 0},
                          {"a season", season_turn, 0}, {"a gamble", gamble_turn, 0}, {"twice in a row", placed, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(found[c.kind].second, 0) << "no seed gives such a turn";
        unsigned seed = found[c.kind].first;
        int turn = found[c.kind].second;
        deal({0, 1, 2}, 6, 5, seed);
        play_to_end();
        game_state end = the_game;
        game_record whole = game_rec;
        char why[120] = "";
        if (c.twice) {
            ASSERT_TRUE(undo_to(turn + 1, why, sizeof why)) << why;
        }
        ASSERT_TRUE(undo_to(turn, why, sizeof why)) << why;
        EXPECT_EQ(game_rec_done, turn);
        game_state by_copy = the_game;
        std::vector<int> draws_copy = next_draws();

        // Made again, as far as it was taken back.
        game_restore(by_copy);
        ASSERT_TRUE(redo(why, sizeof why));
        if (c.twice) {
            ASSERT_TRUE(redo(why, sizeof why));
        }
        EXPECT_TRUE(game_same(the_game, end));
        EXPECT_FALSE(redo(why, sizeof why)) << "nothing more to make again";

        ASSERT_TRUE(replay_game(whole, turn, why, sizeof why)) << why;
        EXPECT_TRUE(game_same(the_game, by_copy));
        EXPECT_EQ(next_draws(), draws_copy);
    }
}

TEST_F(GameValue, AFreshValueLeavesTheLiveGameAloneAndANewGameForgetsTheLastOnesPlans)
{
    deal({1, 2}, 5, 4, 9);
    for (int t = 0; t < 6; t++) ASSERT_TRUE(play_turn());
    player[1].otr = 4;
    ASSERT_NE(player[1].p + player[2].p, 0) << "a seed where somebody has scored";
    game_state before = the_game;
    game_state fresh;
    EXPECT_TRUE(game_same(the_game, before));
    EXPECT_EQ(fresh.player[1].p, 0);

    // What the last game's computer players left behind.
    memset(&npc_move, 0x5a, sizeof npc_move);
    the_game.last_empties = 7;
    new_game_board();
    ai_move none;
    memset(&none, 0, sizeof none);
    EXPECT_EQ(memcmp(&npc_move, &none, sizeof none), 0);
    EXPECT_EQ(ai_trial_empties(), -1);
}

TEST(FreshGameScope, PutsBackTheKindsOfPlayerAndTheirParameters)
{
    const ai_container kind = ai_list[2];
    const long budget = gm_budget, horizon = gm_horizon;
    {
        fresh_game_scope fresh;
        ai_list[2].ai_func = nullptr;
        ai_list[2].ai_var = kind.ai_var + 1;
        gm_budget = budget + 1;
        gm_horizon = horizon + 1;
    }
    EXPECT_EQ(ai_list[2].ai_func, kind.ai_func);
    EXPECT_EQ(ai_list[2].ai_var, kind.ai_var);
    EXPECT_EQ(gm_budget, budget);
    EXPECT_EQ(gm_horizon, horizon);
}

TEST_F(GameValue, AMoveAfterAnUndoEndsRedo)
{
    history_keep(1);
    deal({1, 2}, 5, 4, 9);
    play_to_end();
    char why[120];
    ASSERT_TRUE(undo_to(4, why, sizeof why));
    EXPECT_TRUE(can_redo());
    ASSERT_TRUE(play_turn());
    EXPECT_FALSE(can_redo());
    EXPECT_FALSE(redo(why, sizeof why));
    EXPECT_STREQ(why, "nothing to do again");
    EXPECT_FALSE(undo_to(game_rec_done + 3, why, sizeof why)) << "no such turn";
}

}  // namespace
