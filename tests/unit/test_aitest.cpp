// The unattended test of the look-ahead players: the results file and the
// run itself, without a screen.
#include <allegro.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ai_fixture.h"
#include "fresh_game.h"
#include "albgi.h"
#include "aitest.h"
#include "qfe.h"
#include "screen.h"
#include "temp_folder.h"

static std::vector<std::string> lines_of(const std::string& s)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t nl = s.find('\n', pos);
        if (nl == std::string::npos) nl = s.size();
        out.push_back(s.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

TEST(AiResults, ShareDropsTheFractionAndIsZeroWithNoPoints)
{
    struct Case {
        int part, a, b, expect;
    } cases[] = {
        {7, 7, 13, 35}, {1, 1, 2, 33}, {2, 1, 2, 66}, {0, 0, 0, 0}, {5, 5, 0, 100},
        {0, 0, 9, 0},   {999, 999, 1, 99},
    };
    for (auto c : cases) EXPECT_EQ(ai_share(c.part, c.a, c.b), c.expect) << c.part << "/" << c.a << "+" << c.b;
}

TEST(AiResults, BlockOfAPairing)
{
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    ai_results_header(f, "Sparky", "Holes");
    ai_results_game(f, 7, 123);
    ai_results_game(f, 1234, 0);
    // 7 wins of 20 and 3 of 20 (10 ties); 70 of 200 points.
    ai_results_summary(f, "Sparky", "Holes", 7, 3, 70, 130, 20);
    // A pairing in which nobody scored: every share is 0.
    ai_results_summary(f, "Holes", "Mega-X", 0, 0, 0, 0, 20);
    EXPECT_EQ(read_all(f),
              "Sparky VS. Holes\n"
              "    7 123\n"
              "  1234   0\n"
              "Sparky won 35% scoring 35% of the points.\n"
              "Holes won 15% scoring 65% of the points.\n"
              "\n"
              "Holes won 0% scoring 0% of the points.\n"
              "Mega-X won 0% scoring 0% of the points.\n"
              "\n");
    fclose(f);
}

// The summary of a round on the screen: set up for the tests below with a
// page of 640 x 480 that stands for the screen when there is one.
struct SummaryPage {
    BITMAP* page;
    SummaryPage()
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        albgi_init();
        page = create_bitmap(640, 480);
        clear_to_color(page, makecol(1, 2, 3));
    }
    ~SummaryPage()
    {
        screen = nullptr;
        destroy_bitmap(page);
    }
    // The page shows `text` in colour c on black at (50, y), and black
    // after it.
    ::testing::AssertionResult shows(int y, int c, const char* text)
    {
        int w = text_length(font, text) + 16, h = text_height(font);
        BITMAP* want = create_bitmap(w, h);
        clear_to_color(want, Black);
        textprintf_ex(want, font, 0, 0, c, Black, "%s", text);
        int bad = 0;
        for (int x = 0; x < w && !bad; x++)
            for (int dy = 0; dy < h && !bad; dy++) bad = getpixel(page, 50 + x, y + dy) != getpixel(want, x, dy);
        destroy_bitmap(want);
        if (bad) return ::testing::AssertionFailure() << "the line at y " << y << " is not \"" << text << "\"";
        return ::testing::AssertionSuccess();
    }
    int untouched_pixels()
    {
        int n = 0;
        for (int y = 0; y < page->h; y++)
            for (int x = 0; x < page->w; x++) n += getpixel(page, x, y) == makecol(1, 2, 3);
        return n;
    }
};

// With a screen, the summary clears it and shows the round and each
// player's share of the games won and of the points.
TEST(AiResults, ScreenSummaryShowsTheRoundAndTheShares)
{
    SummaryPage p;
    screen = p.page;
    // After round 3 (four games) Sparky has won 3 and Holes 1, with 30
    // points against 10.
    ai_test_show(2, 3, "Sparky", "Holes", 3, 1, 30, 10);
    EXPECT_EQ(p.untouched_pixels(), 0) << "the screen was not cleared";
    EXPECT_TRUE(p.shows(75, Blue, "Test 2 round 3."));
    EXPECT_TRUE(p.shows(100, Green, "Sparky won 75% scoring 75% of the points."));
    EXPECT_TRUE(p.shows(120, Red, "Holes won 25% scoring 25% of the points."));
    // A first round nobody has scored in.
    ai_test_show(1, 0, "Holes", "Mega-X", 0, 0, 0, 0);
    EXPECT_TRUE(p.shows(75, Blue, "Test 1 round 0."));
    EXPECT_TRUE(p.shows(100, Green, "Holes won 0% scoring 0% of the points."));
    EXPECT_TRUE(p.shows(120, Red, "Mega-X won 0% scoring 0% of the points."));
}

// Without one (the unattended test run with no window), it neither falls
// over nor draws nor says anything.
TEST(AiResults, ScreenSummaryWithoutAScreenDoesNothing)
{
    SummaryPage p;
    ASSERT_EQ(screen, nullptr);
    BITMAP* back = buffer;
    buffer = p.page;  // the game's back buffer, should it draw there
    EXPECT_EXIT(
        {
            ai_test_show(1, 0, "Sparky", "Holes", 1, 0, 10, 0);
            fflush(stdout);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
    testing::internal::CaptureStdout();
    ai_test_show(1, 0, "Sparky", "Holes", 1, 0, 10, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    buffer = back;
    EXPECT_EQ(p.untouched_pixels(), 640 * 480);
}

// Runs in a fresh temporary folder, and returns to where it was.
class InTempDir : public InTempFolder {
protected:
    InTempDir() : InTempFolder("aitest") {}
};

TEST_F(InTempDir, NoResultsFileMeansNoGame)
{
    ASSERT_EQ(mkdir("ai_results.txt", 0755), 0);  // a directory is in the way
    reset_game(4, 3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_ai_test(), 0) << "no results file is a failure";
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("ai_results.txt could not be created (Is a directory)"), std::string::npos) << said;
    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(gameboard, nullptr);
    EXPECT_EQ(player[1].ai_func, nullptr);  // no seat was even taken
}

// Who moved first in each game, and with which player kind, seen through a
// wrapper around the search.
struct FirstMove {
    int mover, ai_var;
};
static std::vector<FirstMove> first_moves;

static void watch_search(ai_move& mv, BOARD* b, int who, int var)
{
    if (gamelog && gamelog->glog[0] == nullptr) first_moves.push_back({who, var});
    ai_exoskeleton(mv, b, who, var);
}

TEST_F(InTempDir, PlaysThreePairingsOfTwentyGamesWithSeatsTakingTurnsToBegin)
{
    FILE* old = fopen("ai_results.txt", "w");
    fputs("an earlier run\n", old);
    fclose(old);

    fresh_game_scope fresh;
    for (int k = 2; k <= 4; k++) ai_list[k].ai_func = watch_search;
    first_moves.clear();

    reset_game(4, 4);
    piecesowned = 3;
    ai_test = 1;
    EXPECT_EQ(run_ai_test(), 1);
    ai_test = 0;
    // Nobody was asked between the games (the headless front end says no),
    // and the question is the front end's again afterwards.
    EXPECT_EQ(game_ui.life.again, headless_front.life.again);

    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(gameboard, nullptr);
    EXPECT_EQ(gamelog, nullptr);

    std::vector<std::string> lines = lines_of(read_file("ai_results.txt"));
    ASSERT_EQ(lines.size(), 72u);
    const char* names[3][2] = {{"Sparky", "Holes"}, {"Sparky", "Mega-X"}, {"Holes", "Mega-X"}};
    const int vars[3][2] = {{0, 2}, {0, 1}, {2, 1}};
    for (int b = 0; b < 3; b++) {
        const std::string* L = &lines[24 * b];
        EXPECT_EQ(L[0], std::string(names[b][0]) + " VS. " + names[b][1]);
        int wins1 = 0, wins2 = 0, pts1 = 0, pts2 = 0;
        for (int g = 0; g < 20; g++) {
            int s1 = -1, s2 = -1;
            char tail;
            ASSERT_EQ(sscanf(L[1 + g].c_str(), "  %3i %3i%c", &s1, &s2, &tail), 2) << L[1 + g];
            char again[32];
            snprintf(again, sizeof again, "  %3i %3i", s1, s2);
            EXPECT_EQ(L[1 + g], again);
            EXPECT_GE(s1, 0);
            EXPECT_GE(s2, 0);
            wins1 += s1 > s2;
            wins2 += s2 > s1;
            pts1 += s1;
            pts2 += s2;
        }
        char sum1[100], sum2[100];
        snprintf(sum1, sizeof sum1, "%s won %i%% scoring %i%% of the points.", names[b][0], wins1 * 5,
                 ai_share(pts1, pts1, pts2));
        snprintf(sum2, sizeof sum2, "%s won %i%% scoring %i%% of the points.", names[b][1], wins2 * 5,
                 ai_share(pts2, pts1, pts2));
        EXPECT_EQ(L[21], sum1);
        EXPECT_EQ(L[22], sum2);
        EXPECT_EQ(L[23], "");
    }

    // One first move per game; seat 1 begins the even games, seat 2 the odd.
    ASSERT_EQ(first_moves.size(), 60u);
    for (int i = 0; i < 60; i++) {
        int b = i / 20, g = i % 20;
        int seat = g % 2 + 1;
        EXPECT_EQ(first_moves[i].mover, seat) << "pairing " << b << " game " << g;
        EXPECT_EQ(first_moves[i].ai_var, vars[b][seat - 1]) << "pairing " << b << " game " << g;
    }
}
