// The players' record of past games: lines through text and back, damaged
// or foreign files set aside, two writers at once, and the figures of the
// statistics from a small set of games.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "past_games_fixture.h"

namespace {

// Puts the record of past games through real files under /tmp: a game written as a line and parsed
// back, files set aside, two processes appending at once, and a pipe where the file should be. The
// remaining tests work out statistics and a winner from games held in memory. temp_path builds a
// name from the process id and a tag and deletes any leftover of that name, so a test starts with
// no file there. The tests then compare whole files through slurp, or the games that history_read
// gives back, and remove what they made.
std::string temp_path(const char* tag)
{
    char p[200];
    snprintf(p, sizeof p, "/tmp/vorna_history_test_%d_%s", (int)getpid(), tag);
    remove(p);
    return p;
}

// Copies the whole stream buffer at once, line ends and zero bytes included. A file that is not
// there gives an empty string, not an error.
std::string slurp(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(History, AGameGoesThroughItsLineAndBack)
{
    // The tab in the name would split the line in two places, as tabs separate its fields, so it
    // comes back as a space, while the two bytes of the ë pass unchanged. Seats count from 1.
    history_game g = game({0, 5, 7}, {30, 12, 30}, "Zoë Tab\there");
    history_game back;
    ASSERT_TRUE(history_parse_line(history_format(g), back));
    EXPECT_EQ(back.nseats, 3);
    // Seats 1 and 3 share the top total of 30, and a shared top is stored as winner 0.
    EXPECT_EQ(back.winner, 0);
    EXPECT_EQ(back.name[1], "Zoë Tab here");
    EXPECT_EQ(back.kind[3], 7);
    EXPECT_EQ(back.total[2], 12);
    EXPECT_EQ(back.seed, 77u);
}

TEST(History, DamagedOrForeignFilesAreSetAsideAndANewOneBegun)
{
    std::string good = HISTORY_HEADER "\n" + history_format(game({0, 5}, {20, 10})) + "\n";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"someone else's file", "[main]\nwindowed = 1\n", "does not begin"},
        {"a newer version", "vorna history 2\n", "does not begin"},
        {"a line cut short", good + "game\t2026", "cut short"},
        {"a kind out of range", HISTORY_HEADER "\ngame\td\t6\t3\t1\t1\t2\t0\t5\tAlf\t99\t3\tX\n", "line 2"},
        {"seats that do not add up", HISTORY_HEADER "\ngame\td\t6\t3\t1\t1\t3\t0\t5\tAlf\t5\t3\tX\n", "line 2"},
        {"binary junk", std::string("\x7f" "ELF\0\0\x01", 7), "does not begin"},
    };
    for (const Case& c : cases) {
        std::string path = temp_path("damaged");
        {
            // Binary mode, and the explicit length of 7 in the last case, keep the zero bytes;
            // without the length the string would end at the first of them.
            std::ofstream f(path, std::ios::binary);
            f << c.text;
        }
        std::vector<history_game> games;
        std::string why;
        EXPECT_FALSE(history_read(path.c_str(), games, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        std::string note;
        // A damaged record does not make the append fail: the old file is renamed, a new one takes
        // the game, and the note says where the old one went.
        ASSERT_TRUE(history_append(path.c_str(), game({0, 7}, {5, 9}), note)) << c.what << ": " << note;
        EXPECT_NE(note.find("kept as " + path + ".damaged"), std::string::npos) << c.what << ": " << note;
        // The old file is kept whole under its new name; the new one has the game.
        std::string aside = note.substr(note.find("kept as ") + 8);
        // The name ends at the first space, which works because temp_path puts no spaces in its
        // names.
        aside = aside.substr(0, aside.find(' '));
        EXPECT_EQ(slurp(aside), c.text) << c.what;
        ASSERT_TRUE(history_read(path.c_str(), games, why)) << c.what << ": " << why;
        // Just one game: nothing from the damaged file, nor from the failed read into the same
        // vector, may remain.
        ASSERT_EQ(games.size(), 1u) << c.what;
        EXPECT_EQ(games[0].kind[2], 7);
        remove(aside.c_str());
        remove(path.c_str());
    }
    // A sound file takes the game with no note.
    std::string path = temp_path("good");
    {
        std::ofstream f(path);
        f << good;
    }
    std::string note;
    ASSERT_TRUE(history_append(path.c_str(), game({0, 7}, {5, 9}), note));
    EXPECT_EQ(note, "");
    EXPECT_EQ(slurp(path), good + history_format(game({0, 7}, {5, 9})) + "\n");
    remove(path.c_str());
}

TEST(History, TwoGamesFinishingAtOnceLoseNothing)
{
    std::string path = temp_path("race");
    const int per_writer = 200;
    pid_t kids[2];
    for (int k = 0; k < 2; k++) {
        // Separate processes, not threads, so whatever keeps the writers apart has to work between
        // two running games.
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            std::string note;
            for (int i = 0; i < per_writer; i++)
                if (!history_append(path.c_str(), game({0, 5}, {i, k}, k ? "Bea" : "Alf"), note)) _exit(1);
            // _exit leaves the child without running the parent's exit handlers or flushing its
            // copied output buffers a second time.
            _exit(0);
        }
    }
    for (pid_t p : kids) {
        int st = 0;
        waitpid(p, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    std::vector<history_game> games;
    std::string why;
    ASSERT_TRUE(history_read(path.c_str(), games, why)) << why;
    EXPECT_EQ(games.size(), 2u * per_writer);
    int alf = 0;
    // The total of 400 alone could hide a lost line beside a doubled one; 200 games under each
    // name rule that out.
    for (const history_game& g : games) alf += g.name[1] == "Alf";
    EXPECT_EQ(alf, per_writer);
    remove(path.c_str());
}

TEST(History, TheFiguresOfAHumanAgainstEachKind)
{
    // The order matters, as the streak is read from the end. Against kind 5 Alf has win, loss,
    // tie, win, win: 3 wins and a streak of 2. The three-seat game is a tie against kind 7 as
    // well, although that seat made only 3.
    std::vector<history_game> games = {
        game({0, 5}, {20, 10}),        // win vs Master
        game({0, 5}, {8, 12}),         // loss vs Master
        game({0, 5, 7}, {15, 15, 3}),  // tie vs Master and Grandmaster
        game({0, 7}, {25, 30}),        // loss vs Grandmaster
        game({5, 0}, {5, 31}),         // win vs Master, Alf in seat 2
        game({0, 5}, {40, 1}, "Bea"),  // someone else
        game({5, 5}, {40, 1}),         // no human
        game({0, 5}, {22, 2}),         // win vs Master
    };
    struct Case {
        int kind;
        // A streak is above 0 for wins and below 0 for losses. A kind never met has best -1 and
        // streak 0.
        int wins, ties, losses, best, streak;
    } cases[] = {
        {5, 3, 1, 1, 31, 2},
        {7, 0, 1, 1, 25, -1},
        {1, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        history_stats s = history_stats_of(games, "Alf", c.kind);
        EXPECT_EQ(s.wins, c.wins) << c.kind;
        EXPECT_EQ(s.ties, c.ties) << c.kind;
        EXPECT_EQ(s.losses, c.losses) << c.kind;
        EXPECT_EQ(s.best, c.best) << c.kind;
        EXPECT_EQ(s.streak, c.streak) << c.kind;
    }
    history_stats bea = history_stats_of(games, "Bea", 5);
    EXPECT_EQ(bea.wins, 1);
    EXPECT_EQ(bea.best, 40);
}

TEST(History, APipeInPlaceOfTheRecordNeitherWaitsNorSwallowsTheGame)
{
    std::string path = temp_path("pipe");
    // Opening a pipe normally waits for someone at the other end, so a plain open would hang the
    // test here.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string note, why;
    EXPECT_FALSE(history_append(path.c_str(), game({0, 5}, {20, 10}), note));
    EXPECT_NE(note.find("pipe"), std::string::npos) << note;
    std::vector<history_game> games;
    EXPECT_FALSE(history_read(path.c_str(), games, why));
    EXPECT_NE(why.find("pipe"), std::string::npos) << why;
    remove(path.c_str());
}

TEST(History, TheWinnerOfAGameOfTotalsBelowZero)
{
    // Points paid away can leave every total below 0: the best still wins.
    numplayers = 2;
    player[1].ai_func = nullptr;
    player[2].ai_func = ai_list[5].ai_func;
    player[2].ai_var = ai_list[5].ai_var;
    player[1].p = -3;
    player[1].otr = 0;
    player[2].p = 2;
    // The totals are p plus otr: -3 for seat 1 and -5 for seat 2. A search for the winner that
    // began at 0 would find nobody.
    player[2].otr = -7;
    history_game g = history_of_current_game();
    EXPECT_EQ(g.winner, 1);
    EXPECT_EQ(g.total[2], -5);
    EXPECT_EQ(g.kind[2], 5);
    // A best that began at -1 and only rose would show -1 here, not the real -3.
    EXPECT_EQ(history_stats_of({g}, player[1].name, 5).best, -3);
}

}  // namespace
