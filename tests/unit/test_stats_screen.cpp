// The statistics screen (F3): its columns and blocks fit every window from
// 640x480 to 3840x2160 with the fonts of that size, and it draws the table
// or, without one, the message.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw_fixture.h"
#include "layout.h"
#include "past_games_fixture.h"
#include "stats_screen.h"

namespace {

TEST(StatsScreen, ColumnsAndBlocksFitEveryWindow)
{
    init_headless();
    const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720},
                            {1920, 1080}, {2560, 1440}, {3840, 2160}};
    // The widest each column's figures can be (four-digit counts).
    const char* widest[RECORD_CELLS] = {"8888", "8888", "8888", "100%", "100-100%", "-8888", "lost 888"};
    for (const auto& s : sizes) {
        screen_layout l = layout_for(s[0], s[1], 6, 2, 3);
        font_set = l.font_set;
        stats_geometry g = stats_geometry_of(l);
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        // Every column's head and figures keep clear of the column before
        // it; the kinds' names of the first.
        int left_end = g.kind_x + std::max(text_length(font_tiny, "Grandmaster"), text_length(font_bold, "against"));
        for (int c = 0; c < RECORD_CELLS; c++) {
            int w = std::max(text_length(font_bold, stats_heads[c]), text_length(font_tiny, widest[c]));
            EXPECT_GT(g.col_right[c] - w, left_end + ui_px(l, 4)) << "column " << stats_heads[c];
            left_end = g.col_right[c];
        }
        EXPECT_GE(g.margin, ui_px(l, 10) - 1);
        EXPECT_LE(g.col_right[RECORD_CELLS - 1], s[0] - g.margin + 1);
        // Whole blocks, at least two, above the line at the foot; the rows
        // as high as their text.
        EXPECT_GE(g.per_page, 2);
        EXPECT_LE(g.body_top + g.per_page * g.block_h - g.gap, g.body_bottom);
        EXPECT_GE(g.row_h, text_height(font_tiny));
        EXPECT_GE(g.name_h, text_height(font_bold));
        EXPECT_GE(g.foot_y + text_height(font_tiny), s[1] - ui_px(l, 18));
        EXPECT_LE(g.foot_y + text_height(font_tiny), s[1]);
        // Most of the height is used.
        EXPECT_GT(g.body_top + g.per_page * g.block_h, g.body_bottom * 8 / 10);
    }
    font_set = 0;
}

TEST(StatsScreen, PagesOfNames)
{
    struct Case {
        int n, per_page, pages;
    } cases[] = {{0, 3, 1}, {1, 3, 1}, {3, 3, 1}, {4, 3, 2}, {7, 3, 3}, {5, 0, 5}};
    for (const Case& c : cases) EXPECT_EQ(stats_pages(c.n, c.per_page), c.pages) << c.n << " by " << c.per_page;
}

TEST(StatsScreen, DrawsTheTableOrTheMessage)
{
    FakeScreen fs;
    std::vector<record_block> t = record_table({game({0, 5}, {20, 10}), game({0, 7}, {2, 10}, "Bea")});
    ASSERT_EQ(t.size(), 2u);
    draw_stats_screen(t, "", 0);
    int bg = makecol(24, 16, 48);
    EXPECT_EQ(fs.px(5, 5), Purple);
    EXPECT_EQ(fs.px(320, 470), bg);
    EXPECT_GT(fs.count(Yellow, 0, 20, 640, 480), 40) << "the names";
    EXPECT_GT(fs.count(LightGreen, 0, 20, 640, 480), 10) << "Alf's streak of wins";
    EXPECT_GT(fs.count(LightRed, 0, 20, 640, 480), 10) << "Bea's streak of losses";

    draw_stats_screen({}, "No games recorded yet.", 0);
    EXPECT_EQ(fs.count(Yellow, 0, 20, 640, 480), 0);
    EXPECT_GT(fs.count(White, 0, 200, 640, 280), 100) << "the message, in the middle";
}

}  // namespace
