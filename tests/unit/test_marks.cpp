// What the last move did, as the screen marks it: the squares it changed,
// every player's change of total, the last move's square; and how long the
// marks show.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "marks.h"
#include "results_panel.h"
#include "rules_fixture.h"

namespace {

TEST(Marks, APlacementMarksTheSquaresItChangedAndTheChangesOfTotal)
{
    Layout L(4, 3);
    L.set(wood, 2, 1, 0);   // burnt by the fire: P2 loses 3, P1 gains 2
    L.set(water, 3, 2, 2);  // two squares off: untouched
    L.set(rock, 3, 0, 1);   // next to the fire, which does nothing to rock
    L.done();
    move_marks m;
    marks_clear(m);
    EXPECT_EQ(m.last_x, -1);

    board_snapshot before;
    take_snapshot(L.b, before);
    L.put(fire, 1, 1, 1);
    mark_changes(before, L.b, 1, 1, 5000, m);

    EXPECT_EQ(m.nchanged, 2);
    EXPECT_TRUE(m.changed[1][1]) << "the placed card";
    EXPECT_TRUE(m.changed[1][0]) << "the burnt wood";
    EXPECT_FALSE(m.changed[0][1]) << "the rock stayed as it was";
    EXPECT_FALSE(m.changed[2][2]);
    EXPECT_EQ(m.delta[1], 4);
    EXPECT_EQ(m.delta[2], -3);
    EXPECT_EQ(m.delta[3], 0);
    EXPECT_EQ(m.last_x, 1);
    EXPECT_EQ(m.last_y, 1);

    // An action card (here: points off the board) keeps the last square.
    take_snapshot(L.b, before);
    player[3].otr += 5;
    mark_changes(before, L.b, -1, -1, 6000, m);
    EXPECT_EQ(m.nchanged, 0);
    EXPECT_EQ(m.delta[3], 5);
    EXPECT_EQ(m.delta[1], 0);
    EXPECT_EQ(m.last_x, 1);
    EXPECT_EQ(m.last_y, 1);
    EXPECT_EQ(m.delta_since, 6000);
}

TEST(Marks, ChangedSquaresBlinkForAMomentAndThenRest)
{
    move_marks m;
    marks_clear(m);
    m.changed[2][3] = 1;
    m.squares_since = 1000;
    struct { int now, on; } cases[] = {
        {1000, 1}, {1000 + MARK_BLINK_MS - 10, 1}, {1000 + MARK_BLINK_MS, 0},
        {1000 + 2 * MARK_BLINK_MS, 1}, {1000 + MARK_SQUARES_MS, 0}, {900, 0},
    };
    for (auto& c : cases) EXPECT_EQ(square_mark_on(m, 2, 3, c.now), c.on) << c.now;
    EXPECT_EQ(square_mark_on(m, 3, 2, 1000), 0) << "an unchanged square";
    EXPECT_EQ(square_mark_on(m, -1, 3, 1000), 0);
    EXPECT_EQ(square_mark_on(m, MAX_NUMSQ, 3, 1000), 0);
}

TEST(Marks, AChangeOfTotalFloatsBesideTheScoreForAMoment)
{
    FakeScreen fs;
    marks_clear(marks);
    marks.delta[1] = 4;
    marks.delta[2] = -3;
    marks.delta_since = ms_count;
    draw_score_delta(1, 50, 100);
    draw_score_delta(2, 50, 200);
    draw_score_delta(3, 50, 300);  // no change: nothing
    EXPECT_GT(fs.count(White, 50, 90, 90, 120), 10) << "+4 in white";
    EXPECT_GT(fs.count(Yellow, 50, 190, 90, 220), 10) << "-3 in yellow";
    EXPECT_EQ(fs.count(fs.bg, 40, 290, 100, 320), 60 * 30);

    // Its time over, it is no longer drawn.
    clear_to_color(buffer, fs.bg);
    marks.delta_since = ms_count - MARK_DELTA_MS;
    draw_score_delta(1, 50, 100);
    EXPECT_EQ(fs.count(fs.bg, 40, 80, 100, 120), 60 * 40);
    marks_clear(marks);
}

// At the end of a game the results panel goes over the screen: the last
// move's change of total stops floating, under the panel and after it.
TEST(Marks, TheResultsPanelEndsTheFloatingChangeOfTotal)
{
    FakeScreen fs(1920, 1080);
    reset_game(4, 2);
    marks_clear(marks);
    marks.delta[1] = 5;
    marks.delta_since = ms_count;
    want_to_quit = 1;  // the panel's first frame is its last
    show_results();
    want_to_quit = 0;
    clear_to_color(buffer, fs.bg);
    draw_score_delta(1, 50, 100);
    EXPECT_EQ(fs.count(fs.bg, 40, 80, 100, 120), 60 * 40) << "no +5 once the panel is up";
    marks_clear(marks);
}

}  // namespace
