// The statistics screen's figures and the results panel's record rows,
// worked out from a small set of games.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "past_games_fixture.h"
#include "past_games_table.h"

namespace {

// Works out the record table from one small list of games and checks it at each stage: blocks by
// human name, rows by computer kind, cells as text, the lines for a game just finished, and the
// message when there is no table. Most tests start from fixture(), so adding, dropping or moving a
// game there changes counts, streaks and block order in several of them. record_table builds the
// blocks, row_against picks a row by its kind, and record_cells turns that row into text. The
// constants are indexes into ai_name_list; the order of strength is asked of ai_kind_at instead.
const int STOOPID = 1, HOLES = 3, MASTER = 5, GRANDMASTER = 7;

// In the order played.
std::vector<history_game> fixture()
{
    // Alf has five games with a computer and Bea two. Bea's win comes last, which puts her block
    // first in the table.
    return {
        game({0, MASTER}, {20, 10}),                    // Alf wins
        game({0, MASTER}, {8, 12}),                     // Alf loses
        game({0, MASTER, GRANDMASTER}, {15, 15, 3}),    // Alf ties with Master
        game({0, HOLES}, {10, 12}, "Bea"),              // Bea loses
        game({MASTER, 0}, {2, 22}),                     // Alf wins from seat 2
        game({0, 0}, {5, 6}, "Cy"),                     // humans only: Cy has no computer game
        game({0, STOOPID}, {-5, 3}),                    // Alf loses below 0
        game({0, MASTER}, {30, 1}, "Bea"),              // Bea wins
    };
}

// Hands out a reference into the block, so the block must outlive its use. A missing kind is
// recorded as a failure without stopping the test.
const record_row& row_against(const record_block& b, int kind)
{
    for (const record_row& r : b.rows)
        if (r.kind == kind) return r;
    // Static, so that the reference stays valid after the return.
    static record_row none;
    ADD_FAILURE() << "no row for kind " << kind;
    return none;
}

TEST(RecordTable, EachNameAgainstEachKindLatestPlayerFirst)
{
    std::vector<record_block> t = record_table(fixture());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].name, "Bea");
    EXPECT_EQ(t[1].name, "Alf");
    EXPECT_EQ(t[0].games, 2);
    EXPECT_EQ(t[1].games, 5);
    // Every computer kind has its row, weakest to strongest.
    for (const record_block& b : t)
        for (int k = 0; k < RECORD_KINDS; k++) EXPECT_EQ(b.rows[k].kind, ai_kind_at(k + 1));

    struct Case {
        int block, kind;
        int wins, ties, losses, best, streak;
        // A tie counts half: 2 wins and 1 tie in 4 games give 2.5 / 4 = 0.625. lo and hi are the
        // 95% Wilson interval; for one lost game hi is 3.8415 / 4.8415 = 0.79345. With no games
        // the range is the full 0 to 1.
        double score, lo, hi;
    } cases[] = {
        {1, MASTER, 2, 1, 1, 22, 1, 0.625, 0.219427, 0.908101},
        {1, GRANDMASTER, 0, 1, 0, 15, 0, 0.5, 0.054621, 0.945379},
        {1, STOOPID, 0, 0, 1, -5, -1, 0.0, 0.0, 0.793451},
        {1, HOLES, 0, 0, 0, -1, 0, 0.0, 0.0, 1.0},
        {0, HOLES, 0, 0, 1, 10, -1, 0.0, 0.0, 0.793451},
        {0, MASTER, 1, 0, 0, 30, 1, 1.0, 0.206549, 1.0},
    };
    for (const Case& c : cases) {
        const record_row& r = row_against(t[c.block], c.kind);
        SCOPED_TRACE(t[c.block].name + " against " + ai_name_list[c.kind]);
        EXPECT_EQ(r.s.wins, c.wins);
        EXPECT_EQ(r.s.ties, c.ties);
        EXPECT_EQ(r.s.losses, c.losses);
        EXPECT_EQ(r.games, c.wins + c.ties + c.losses);
        EXPECT_EQ(r.s.best, c.best);
        EXPECT_EQ(r.s.streak, c.streak);
        EXPECT_NEAR(r.score, c.score, 1e-9);
        // The expected bounds are written to six decimals, hence a wider tolerance than for the
        // exact score.
        EXPECT_NEAR(r.lo, c.lo, 1e-5);
        EXPECT_NEAR(r.hi, c.hi, 1e-5);
    }
}

TEST(RecordTable, TheNamesAtTheTableComeFirst)
{
    std::vector<record_block> t = record_table(fixture());
    // In the fixture Cy met only humans and has no block, so one is made from a game against Holes
    // and put in front.
    t.insert(t.begin(), record_table({game({0, HOLES}, {1, 2}, "Cy")})[0]);
    // Cy, Bea, Alf; Alf and Cy are at the table (Dan has no record).
    record_names_first(t, {"Alf", "Dan", "Cy"});
    // Dan must not add an empty block. The order of the names passed in decides, not that of the
    // table: Alf moves from last to first.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].name, "Alf");
    EXPECT_EQ(t[1].name, "Cy");
    EXPECT_EQ(t[2].name, "Bea");
}

TEST(RecordTable, NoGamesOrNoComputerGamesGiveNoNames)
{
    EXPECT_TRUE(record_table({}).empty());
    // Games between humans count for nothing here, so the result is the same as for no games at
    // all.
    EXPECT_TRUE(record_table({game({0, 0}, {5, 6}, "Cy")}).empty());
}

TEST(RecordTable, TheCellsAsTheScreenWritesThem)
{
    std::vector<record_block> t = record_table(fixture());
    ASSERT_EQ(t.size(), 2u);
    struct Case {
        int kind;
        // 62.5% is written as 63%, and 0.2194 to 0.9081 as 22-91%. A streak of 0 reads "tied"
        // after a tie but "-" when the kind was never met, so the number of games has to be looked
        // at first.
        const char* cells[RECORD_CELLS];
    } cases[] = {
        {MASTER, {"2", "1", "1", "63%", "22-91%", "22", "won 1"}},
        {GRANDMASTER, {"0", "1", "0", "50%", "5-95%", "15", "tied"}},
        {STOOPID, {"0", "0", "1", "0%", "0-79%", "-5", "lost 1"}},
        {HOLES, {"-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        std::string cells[RECORD_CELLS];
        record_cells(row_against(t[1], c.kind), cells);
        for (int i = 0; i < RECORD_CELLS; i++) EXPECT_EQ(cells[i], c.cells[i]) << ai_name_list[c.kind] << " column " << i;
    }
    // A longer run of losses.
    std::vector<history_game> g = {game({0, HOLES}, {9, 1}), game({0, HOLES}, {1, 9}), game({0, HOLES}, {2, 9}),
                                   game({0, HOLES}, {3, 9})};
    std::string cells[RECORD_CELLS];
    // The table is a temporary that lives until this call ends, so the reference from row_against
    // is good here but must not be stored.
    record_cells(row_against(record_table(g)[0], HOLES), cells);
    EXPECT_EQ(cells[rc_streak], "lost 3");
    EXPECT_EQ(cells[rc_score], "25%");
}

TEST(RecordTable, TheResultsPanelRowsOfTheGameJustPlayed)
{
    std::vector<history_game> games = fixture();
    // Alf and Bea against Grandmaster and Master (listed weakest first);
    // two Master seats make one row.
    history_game last = game({0, GRANDMASTER, 0, MASTER, MASTER}, {40, 3, 2, 1, 0});
    // Seat 3 is the second human and needs a name of its own to get lines of its own.
    last.name[3] = "Bea";
    // The lines are counted from the list, so the game just played has to be in it already: Alf's
    // 2 wins against Master become 3.
    games.push_back(last);
    std::vector<std::string> want = {
        "Alf against Master: 3 won, 1 tied, 1 lost",
        "Alf against Grandmaster: 1 won, 1 tied, 0 lost",
        "Bea against Master: 1 won, 0 tied, 1 lost",
        "Bea against Grandmaster: 0 won, 0 tied, 1 lost",
    };
    // The outcome is that of the whole game, not of a pair of seats: Bea's 2 beats both Masters,
    // yet she has lost to them because Alf won with 40.
    EXPECT_EQ(record_lines_of_game(games, last), want);
    // No computer at the table, or no human: nothing to add.
    EXPECT_TRUE(record_lines_of_game(games, game({0, 0}, {5, 6}, "Cy")).empty());
    EXPECT_TRUE(record_lines_of_game(games, game({MASTER, HOLES}, {5, 6})).empty());
}

TEST(RecordTable, WhatTheScreenSaysWhenThereIsNoTable)
{
    char dir[] = "/tmp/vorna_record_screen_XXXXXX";
    // mkdtemp writes the final name over the X's, so dir has to be an array that can be changed.
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/vorna.history";
    // Kept in variables because the cases hold only pointers into these strings.
    std::string humans_only = HISTORY_HEADER "\n" + history_format(game({0, 0}, {5, 6}, "Cy")) + "\n";
    std::string good = HISTORY_HEADER "\n" + history_format(game({0, MASTER}, {5, 6})) + "\n";
    struct Case {
        const char* what;
        const char* text;  // null: no file; "|fifo": a pipe in its place
        const char* says;
    } cases[] = {
        {"no file", nullptr, "No games recorded yet."},
        {"an empty file", "", "No games recorded yet."},
        {"the first line only", HISTORY_HEADER "\n", "No games recorded yet."},
        {"humans only", humans_only.c_str(), "No games against the computer players recorded yet."},
        {"someone else's file", "[main]\n", "cannot be read: it does not begin with"},
        {"a damaged line", HISTORY_HEADER "\ngame\tx\n", "line 2 is not a game. The next game finished keeps it"},
        {"a pipe", "|fifo", "cannot be read: it is a pipe"},
        {"a sound file", good.c_str(), ""},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file or pipe. Opening a leftover pipe for writing would wait
        // for a reader and hang the sound-file case.
        remove(path.c_str());
        if (c.text && std::string(c.text) == "|fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (c.text) {
            FILE* f = fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            fputs(c.text, f);
            fclose(f);
        }
        std::vector<record_block> blocks;
        std::string says;
        int ok = record_for_screen(path.c_str(), blocks, says);
        // An empty message and a table go together: ok is 1 just when nothing is to be said, and
        // otherwise no blocks come back.
        EXPECT_EQ(ok, *c.says == 0) << c.what;
        EXPECT_EQ(blocks.size(), ok ? 1u : 0u) << c.what;
        if (*c.says) {
            EXPECT_NE(says.find(c.says), std::string::npos) << c.what << ": " << says;
        }
    }
    remove(path.c_str());
    // rmdir takes only an empty folder, so the file has to go first.
    rmdir(dir);
}

}  // namespace
