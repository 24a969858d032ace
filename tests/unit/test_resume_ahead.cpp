// A saved game worked out ahead in a child process: "yes" puts in place the
// very game, turn starts and random stream that playing the record again
// here gives; a replay that fails says why and changes nothing; a child
// that gives no answer leaves the resume to be worked out here.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "history.h"
#include "replay_fixture.h"
#include "resume_ahead.h"
#include "savegame.h"

std::function<int(int& x, int& y)> human_plays;

namespace {

class ResumeAhead : public ::testing::Test {
protected:
    game_front saved_front;
    FILE* saved_trace;
    void SetUp() override
    {
        saved_front = game_ui;
        saved_trace = ai_trace;
        history_keep(1);
    }
    void TearDown() override
    {
        resume_ahead_cancel();
        history_keep(0);
        free_game();
        game_ui = saved_front;
        ai_trace = saved_trace;
        ai_test = 0;
    }
    // The record of a seeded game left when seat 1 (the scripted human) is
    // to move after `turns` turns, or of a game of computer players cut
    // after `turns` turns.
    static game_record left_after(const std::vector<int>& kinds, int side, int hand, unsigned seed, int turns)
    {
        human_plays = [turns](int& x, int& y) { return game_rec_done >= turns ? 0 : plain_move(none, x, y); };
        play_seeded(kinds, side, hand, seed);
        game_record r = game_rec;
        r.turns.resize(std::min<size_t>(r.turns.size(), (size_t)turns));
        if (game_rec_done < turns) r.turns.resize(game_rec_done);
        free_game();
        return r;
    }
};

// The game, its kept turn starts and the draws to come, as the resume left
// them.
struct Resumed {
    game_state game;
    std::vector<std::unique_ptr<game_state>> starts;
    std::vector<int> draws;
    static Resumed now()
    {
        Resumed r;
        r.game = the_game;
        for (int t = 0; t <= game_rec_done; t++) {
            const game_state* g = history_start(t);
            r.starts.emplace_back(g ? new game_state(*g) : nullptr);
        }
        r.draws = next_draws();
        return r;
    }
};

TEST_F(ResumeAhead, TheGameWorkedOutAheadIsTheGameReplayedHere)
{
    struct Case {
        const char* name;
        std::vector<int> kinds;
        int side, hand;
        unsigned seed;
        int turns;
    } cases[] = {
        {"a human and two computer players", {0, 2, 6}, 6, 4, 77, 9},
        {"every kind of computer player", {0, 1, 2, 3, 4, 6}, 8, 5, 4242, 30},
        {"Masters on a big board", {0, 5, 5, 7}, 10, 7, 9, 25},
        {"no turn made yet", {0, 5}, 4, 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_record r = left_after(c.kinds, c.side, c.hand, c.seed, c.turns);
        ASSERT_EQ((int)r.turns.size(), c.turns);
        r.signature = built_rules_signature();
        char why[200] = "";
        // Both begin from the same table (what a turn keeps between calls
        // lingers from the game played before).
        game_state before(the_game);

        history_clear();
        ASSERT_TRUE(resume_ahead_start(r, resume_saved_game));
        ASSERT_EQ(take_saved_game(r, why, sizeof why), 1) << why;
        Resumed ahead = Resumed::now();
        free_game();

        game_restore(before);
        history_clear();
        ASSERT_TRUE(resume_saved_game(r, why, sizeof why)) << why;
        Resumed here = Resumed::now();

        EXPECT_TRUE(game_same(here.game, ahead.game));
        EXPECT_EQ(game_hash(here.game), game_hash(ahead.game));
        EXPECT_EQ(gameboard, &the_game.board);
        EXPECT_EQ(here.draws, ahead.draws);
        ASSERT_EQ(here.starts.size(), ahead.starts.size());
        for (size_t t = 0; t < here.starts.size(); t++) {
            ASSERT_EQ(!here.starts[t], !ahead.starts[t]) << "turn " << t;
            if (here.starts[t]) {
                EXPECT_TRUE(game_same(*here.starts[t], *ahead.starts[t])) << "turn " << t;
            }
        }
        free_game();
    }
}

TEST_F(ResumeAhead, AChildWithNoAnswerLeavesTheResumeToBeWorkedOutHere)
{
    game_record r = left_after({0, 2, 6}, 6, 4, 77, 9);
    r.signature = built_rules_signature();
    char why[200] = "";
    // No child at all.
    EXPECT_EQ(resume_ahead_take(why, sizeof why), -1);

    // A child that died before it answered (the game untouched).
    auto never = [](const game_record&, char*, int) -> int {
        raise(SIGKILL);
        return 0;
    };
    ASSERT_TRUE(resume_ahead_start(r, never));
    EXPECT_EQ(resume_ahead_take(why, sizeof why), -1);
    EXPECT_EQ(gameboard, nullptr);
    // The resume then replays here and gets there all the same.
    ASSERT_TRUE(resume_ahead_start(r, never));
    ASSERT_EQ(take_saved_game(r, why, sizeof why), 1) << why;
    EXPECT_EQ(game_rec_done, 9);
    free_game();

    // "no": the child is stopped and reaped, nothing is left behind.
    ASSERT_TRUE(resume_ahead_start(r, resume_saved_game));
    resume_ahead_cancel();
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(resume_ahead_take(why, sizeof why), -1);
}

TEST_F(ResumeAhead, BytesThatRunShortHoldNoGame)
{
    game_record r = left_after({0, 2, 6}, 6, 4, 77, 9);
    char why[200] = "";
    ASSERT_TRUE(replay_game(r, -1, why, sizeof why)) << why;
    std::string bytes;
    game_pack(the_game, bytes);
    game_state back(the_game);  // (a new game value would rescore the table)
    back.game_rec_done = -5;
    size_t pos = 0;
    ASSERT_TRUE(game_unpack(bytes, pos, r, back));
    EXPECT_EQ(pos, bytes.size());
    EXPECT_TRUE(game_same(back, the_game));
    for (size_t cut : {(size_t)0, (size_t)3, bytes.size() / 2, bytes.size() - 1}) {
        std::string part = bytes.substr(0, cut);
        pos = 0;
        game_state g(the_game);
        EXPECT_FALSE(game_unpack(part, pos, r, g)) << cut;
    }
    // A record shorter than the one packed.
    game_record shorter = r;
    shorter.turns.resize(3);
    pos = 0;
    EXPECT_FALSE(game_unpack(bytes, pos, shorter, back));
}

}  // namespace
