// vorna-arena: its command line, its figures, and games that come out the
// same for the same seed however many workers play them.
#include <string.h>

#include <string>
#include <vector>

#include "ai_fixture.h"
#include "arena.h"
#include "arena_results.h"
#include "savegame.h"

namespace {

int parse(std::vector<const char*> args, arena_options& o, std::string& why)
{
    args.insert(args.begin(), "vorna-arena");
    char buf[200] = "";
    int r = arena_parse((int)args.size(), (char**)args.data(), o, buf, sizeof buf);
    why = buf;
    return r;
}

TEST(ArenaArguments, BadArgumentsGiveCodeTwoAndAOneLineReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* reason;  // a part of the reason
    } cases[] = {
        {{"--players", "Holes,Grandmasters"}, "unknown player kind 'Grandmasters'; the kinds are Stoopid, Sparky, Holes, Mega-X, Master, Rookie, Grandmaster"},
        {{"--players", "Holes"}, "at least 2 players"},
        {{"--players", "Holes,Holes,Holes,Holes,Holes,Holes,Holes"}, "at most 6 players"},
        {{"--round-robin", "--players", "Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes,Holes"},
         "12 kinds in a round robin"},
        {{"--players", "Holes,Sparky", "--board", "3"}, "--board takes a side from 4 to 12"},
        {{"--players", "Holes,Sparky", "--board", "13"}, "--board"},
        {{"--players", "Holes,Sparky", "--hand", "2"}, "--hand takes a hand size from 3 to 7"},
        {{"--players", "Holes,Sparky", "--hand", "8"}, "--hand"},
        {{"--players", "Holes,Sparky", "--games", "0"}, "--games takes a whole number"},
        {{"--players", "Holes,Sparky", "--games", "12x"}, "not '12x'"},
        {{"--players", "Holes,Sparky", "--seed", "-1"}, "--seed takes a seed from 1 to 4294967295, not '-1'"},
        {{"--players", "Holes,Sparky", "--seed", "0"}, "not '0'"},
        {{"--players", "Holes,Sparky", "--seed", "4294967296"}, "not '4294967296'"},
        {{"--players", "Holes,Sparky", "--seed", " 5"}, "not ' 5'"},
        {{"--players", "Holes,Sparky", "--replay", "0"}, "--replay takes a seed"},
        {{"--players", "Holes,Sparky", "--seed", "4294967295", "--games", "3"},
         "3 games from seed 4294967295 would need seeds up to 4294967297"},
        {{"--players", "Holes,Sparky", "--seed", "4294967000", "--games", "297", "--round-robin"}, "up to 4294967296"},
        {{"--players", "Holes,Sparky", "--games", "2000000001"}, "--games takes a whole number from 1 to 2000000000"},
        {{"--players", "Holes,Sparky", "--games", " 7"}, "not ' 7'"},
        {{"--players", "Holes,Sparky", "--jobs"}, "--jobs needs a value"},
        {{"--players", "Holes,Sparky", "--fast"}, "unknown option '--fast'"},
        {{"--games", "10"}, "--players is missing"},
    };
    for (const Case& c : cases) {
        arena_options o;
        std::string why;
        EXPECT_EQ(parse(c.args, o, why), 2) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

TEST(ArenaArguments, GoodArgumentsAndTheDefaults)
{
    arena_options o;
    std::string why;
    ASSERT_EQ(parse({"--players", "holes,Mega-X,STOOPID", "--games", "1000", "--board", "12", "--hand", "7",
                     "--seed", "4000000000", "--jobs", "2", "--round-robin", "--csv", "x.csv"},
                    o, why),
              0)
        << why;
    EXPECT_EQ(o.nkinds, 3);
    EXPECT_STREQ(ai_name_list[o.kinds[0]], "Holes");
    EXPECT_STREQ(ai_name_list[o.kinds[1]], "Mega-X");
    EXPECT_STREQ(ai_name_list[o.kinds[2]], "Stoopid");
    EXPECT_EQ(o.games, 1000);
    EXPECT_EQ(o.board, 12);
    EXPECT_EQ(o.hand, 7);
    EXPECT_EQ(o.seed, 4000000000u);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.round_robin, 1);
    EXPECT_STREQ(o.csv, "x.csv");

    // A round robin pairs off all seven computer kinds.
    ASSERT_EQ(parse({"--players", "Stoopid,Rookie,Sparky,Holes,Mega-X,Master,Grandmaster", "--round-robin"}, o, why),
              0)
        << why;
    EXPECT_EQ(o.nkinds, 7);
    EXPECT_STREQ(ai_name_list[o.kinds[6]], "Grandmaster");

    ASSERT_EQ(parse({"--players", "Sparky,Holes"}, o, why), 0);
    EXPECT_EQ(o.board, 6);
    EXPECT_EQ(o.hand, 3);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_GE(o.jobs, 1);
}

TEST(ArenaArguments, AnUnwritableCsvFileIsABadArgument)
{
    const char* args[] = {"vorna-arena", "--players", "Holes,Sparky", "--games", "1", "--csv",
                          "/nonexistent-folder/games.csv"};
    EXPECT_EQ(arena_main(7, (char**)args), 2);
}

TEST(ArenaFigures, WilsonIntervalAgainstWorkedNumbers)
{
    struct Case {
        double s;
        int n;
        double lo, hi;
    } cases[] = {
        {75, 100, 0.656955, 0.824548},
        {0, 10, 0.0, 0.277533},
        {5, 10, 0.236593, 0.763407},
        {600, 1000, 0.569309, 0.629925},
    };
    for (const Case& c : cases) {
        double lo, hi;
        wilson_interval(c.s, c.n, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-5) << c.s << "/" << c.n;
        EXPECT_NEAR(hi, c.hi, 1e-5) << c.s << "/" << c.n;
    }
}

// The results table of a four-seat game: the longest kind's name fits its
// column and every figure stands under its heading.
TEST(ArenaFigures, TheTableKeepsItsColumnsForEveryKindName)
{
    const int kinds[4] = {7, 1, 5, 4};  // Grandmaster, Stoopid, Master, Mega-X
    arena_game g;
    memset(&g, 0, sizeof g);
    g.nseats = 4;
    for (int s = 1; s <= 4; s++) {
        g.kind[s] = kinds[s - 1];
        g.total[s] = 10 * s;
    }
    g.winner = 4;
    arena_move moves[4] = {{250.5f, 1}, {0.01f, 2}, {3.0f, 3}, {1.0f, 4}};
    arena_tally t;
    tally_game(t, g, moves, 4);

    char* text = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&text, &len);
    ASSERT_NE(f, nullptr);
    print_table(f, kinds, 4, t);
    fclose(f);
    std::vector<std::string> lines;
    for (const char *p = text, *nl; (nl = strchr(p, '\n')); p = nl + 1) lines.emplace_back(p, nl);
    free(text);
    ASSERT_EQ(lines.size(), 5u);

    const int w = kind_width();
    EXPECT_EQ(w, (int)strlen("Grandmaster"));
    // Where each heading ends in the first line.
    std::vector<size_t> ends;
    for (const char* h : {"games", "wins", "ties", "losses"}) ends.push_back(lines[0].find(h) + strlen(h));
    EXPECT_EQ(ends[0], (size_t)w + 8);
    for (size_t i = 1; i < lines.size(); i++) {
        const std::string& l = lines[i];
        SCOPED_TRACE(l);
        std::string name = ai_name_list[kinds[i - 1]];
        EXPECT_EQ(l.compare(0, name.size(), name), 0);
        EXPECT_EQ(l[w], ' ');
        // Each count ends right under its heading.
        for (size_t c = 0; c < ends.size(); c++) {
            EXPECT_NE(l[ends[c] - 1], ' ') << "column " << c;
            EXPECT_TRUE(ends[c] == l.size() || l[ends[c]] == ' ') << "column " << c;
        }
    }
}

TEST(ArenaFigures, EloOfTwoKindsAndOfAChainOfThree)
{
    // 75 of 100 against the anchor, plus the one drawn game every pairing
    // gets: a score of 75.5 / 101, which is 188.6 Elo, +/- 78.0.
    double score[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    int n[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    score[0][1] = 25;
    score[1][0] = 75;
    n[0][1] = n[1][0] = 100;
    double elo[ARENA_MAX_KINDS], err[ARENA_MAX_KINDS];
    elo_ratings(2, score, n, 0, elo, err);
    EXPECT_DOUBLE_EQ(elo[0], 0);
    EXPECT_NEAR(elo[1], 188.563, 0.01);
    EXPECT_NEAR(err[1], 77.99, 0.05);

    // A beats B as B beats C, and A beats C by more: the ratings come out
    // in that order, evenly spaced, anchored at C; a kind that won every
    // game still gets a finite rating.
    double s3[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    int n3[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    auto set = [&](int i, int j, double sc) {
        s3[i][j] = sc;
        s3[j][i] = 100 - sc;
        n3[i][j] = n3[j][i] = 100;
    };
    set(0, 1, 70);
    set(1, 2, 70);
    set(0, 2, 100);
    elo_ratings(3, s3, n3, 2, elo, err);
    EXPECT_DOUBLE_EQ(elo[2], 0);
    EXPECT_GT(elo[1], 100);
    EXPECT_GT(elo[0], elo[1] + 100);
    EXPECT_LT(elo[0], 2000);
    EXPECT_NEAR(elo[0] - elo[1], elo[1] - elo[2], 40);
    EXPECT_GT(err[0], 0);
}

TEST(ArenaGames, TheSameSeedPlaysTheSameGame)
{
    int kinds[3] = {4, 3, 1};  // Mega-X, Holes, Stoopid
    arena_game a, b, c;
    arena_play(kinds, 3, 6, 4, 77, a, nullptr);
    arena_play(kinds, 3, 6, 4, 77, b, nullptr);
    arena_play(kinds, 3, 6, 4, 78, c, nullptr);
    EXPECT_EQ(a.board_hash, b.board_hash);
    EXPECT_EQ(memcmp(a.total, b.total, sizeof a.total), 0);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_GE(a.moves, 36 / 2);
    EXPECT_NE(a.board_hash, c.board_hash);
    EXPECT_EQ(a.seed, 77u);
}

TEST(ArenaGames, ResultsDoNotDependOnTheNumberOfWorkers)
{
    int kinds[2] = {3, 2};  // Holes, Sparky
    std::vector<arena_game> one, two;
    std::vector<arena_move> m1, m2;
    ASSERT_EQ(arena_run(kinds, 2, 24, 5, 3, 11, 1, 0, one, m1), 0);
    ASSERT_EQ(arena_run(kinds, 2, 24, 5, 3, 11, 2, 0, two, m2), 0);
    ASSERT_EQ(one.size(), 24u);
    ASSERT_EQ(two.size(), 24u);
    ASSERT_EQ(m1.size(), m2.size());
    for (size_t g = 0; g < one.size(); g++) {
        EXPECT_EQ(one[g].seed, 11 + g);
        EXPECT_EQ(one[g].board_hash, two[g].board_hash) << g;
        EXPECT_EQ(memcmp(one[g].total, two[g].total, sizeof one[g].total), 0) << g;
        EXPECT_EQ(one[g].kind[1], kinds[g % 2]) << "seats rotate";
        EXPECT_EQ(one[g].moves, two[g].moves);
    }
    for (size_t i = 0; i < m1.size(); i++) EXPECT_EQ(m1[i].seat, m2[i].seat);
}

// The rules' signature: the hash of a fixed set of seeded games. It changes
// only when what the rules or the computer players do changes; a deliberate
// change updates the number here, and the commit says why.
TEST(ArenaGames, RulesSignature)
{
    // Last changed when a season change began to rescore the board at once:
    // the search's starting totals after a season are now the board's.
    EXPECT_EQ(arena_signature(), 764685247u);
    // The game knows it from the build, which worked it out the same way.
    EXPECT_EQ(built_rules_signature(), arena_signature());
}

}  // namespace
