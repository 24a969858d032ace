// The help screen's texts and drawing, and the hand cards' tooltips.
#include <gtest/gtest.h>

#include <cstring>

#include "draw_fixture.h"
#include "help.h"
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
                          "F1",     "F2",    "F12",   "Escape",    "Space", "Ctrl+Z / U", "Ctrl+Y", "H"};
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

TEST(Help, DrawsAPageWithATitleBarAndTheCardPictures)
{
    FakeScreen fs;
    draw_help();
    EXPECT_EQ(fs.px(5, 5), Purple);
    EXPECT_EQ(fs.px(636, 240), makecol(24, 16, 48));
    // The fire card's picture (its marker pixel shows through the stretch)
    // sits on the fire colour in the card list.
    EXPECT_GT(fs.count(Red, 0, 20, 330, 480), 50);
    EXPECT_GT(fs.count(White, 0, 20, 640, 480), 500) << "text";
}

}  // namespace
