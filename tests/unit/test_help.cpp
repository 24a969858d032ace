// The help screen's texts and drawing, and the hand cards' tooltips.
#include <gtest/gtest.h>

#include <cstring>

#include "draw_fixture.h"
#include "help.h"
#include "layout.h"
#include "vorna_ai.h"
#include "rules_fixture.h"

namespace {

TEST(Help, EveryCardSeasonStyleAndKeyIsExplained)
{
    for (int t = wind; t <= bonus; t++) EXPECT_GT(strlen(card_help[t]), 5u) << piecestr[t];
    for (int s = 1; s <= 4; s++) EXPECT_GT(strlen(season_help[s]), 5u) << s;
    for (int k = 0; k < NUM_AI_KINDS; k++) EXPECT_GT(strlen(style_help[k]), 5u) << k;
    // Every key the game answers to is listed, the keyboard's play too.
    const char* keys[] = {"Arrows", "1 - 7", "Enter", "Backspace", "Tab", "Y / N",
                          "F1",     "F2",    "F12",   "Escape",    "Space", "Ctrl+Z / U", "Ctrl+Y", "H", "F3"};
    for (const char* k : keys) {
        int found = 0;
        for (int i = 0; i < num_key_help; i++) found |= strcmp(key_help[i][0], k) == 0;
        EXPECT_TRUE(found) << k;
    }
    for (int i = 0; i < num_key_help; i++) EXPECT_GT(strlen(key_help[i][1]), 5u) << i;
}

TEST(Help, TooltipNamesTheCardItsPointsAndWhatItDoes)
{
    struct { ptyp t; int m; const char* want; } cases[] = {
        {fire, 1, "fire, 2 points: burns wood; melts ice into water"},
        {wind, 1, "wind, 1 point: freezes water into ice; blows a fire one square on"},
        {wood, 3, "wood, 3 x3 points: stops wind; soaks up water (it becomes wood)"},
        {ltning, 1, "lightning: strikes every card next to it, on through metal"},
        {schange, 1, "season change: pick a season: it changes one element everywhere"},
        {bonus, 1, "bonus: +5 to your total"},
    };
    for (auto& c : cases) {
        char out[128];
        card_tooltip_text(card(c.t, 1, c.m), out, sizeof out);
        EXPECT_STREQ(out, c.want);
    }
}

// Each page's text keeps inside the page, above the line at its foot, at
// the smallest window and a large one.
TEST(Help, EveryPageKeepsItsTextAboveItsFoot)
{
    const int sizes[][2] = {{640, 480}, {1920, 1080}};
    for (auto& size : sizes) {
        FakeScreen fs(size[0], size[1]);
        int s2 = frame_layout().ui2;
        int foot = size[1] - 16 * s2 / 2;  // where the line at the foot starts
        for (int page = 0; page < HELP_PAGES; page++) {
            SCOPED_TRACE(std::to_string(size[0]) + " page " + std::to_string(page));
            draw_help(page);
            EXPECT_EQ(fs.count(White, 0, foot - 2, size[0], size[1]), 0);
            EXPECT_EQ(fs.count(Yellow, 0, foot - 2, size[0], size[1]), 0);
            EXPECT_GT(fs.count(LightGray, 0, foot, size[0], size[1]), 20) << "no line at the foot";
            // Nothing is written past the page's right edge.
            int right = (size[0] + 640 * s2 / 2) / 2;
            if (right < size[0]) {
                EXPECT_EQ(fs.count(White, right, 0, size[0], foot), 0);
            }
        }
    }
}

TEST(Help, DrawsAPageWithATitleBarAndTheCardPictures)
{
    FakeScreen fs;
    draw_help(0);
    EXPECT_EQ(fs.px(5, 5), Purple);
    EXPECT_EQ(fs.px(636, 240), makecol(24, 16, 48));
    // The fire card's picture (its marker pixel shows through the stretch)
    // sits on the fire colour in the card list.
    EXPECT_GT(fs.count(Red, 0, 20, 330, 480), 50);
    EXPECT_GT(fs.count(White, 0, 20, 640, 480), 500) << "text";
}

}  // namespace
