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
    const char* keys[] = {"F1", "F2", "H", "F12", "Escape", "Y / N", "Space"};
    ASSERT_EQ(num_key_help, 7);
    for (int k = 0; k < num_key_help; k++) EXPECT_STREQ(key_help[k][0], keys[k]);
}

TEST(Help, TooltipNamesTheCardAndItsPoints)
{
    struct { ptyp t; int m; const char* want; } cases[] = {
        {fire, 1, "fire, 2 points"},
        {wind, 1, "wind, 1 point"},
        {wood, 3, "wood, 3 x3 points"},
        {ltning, 1, "lightning, 0 points"},
        {schange, 1, "season change, 0 points"},
    };
    for (auto& c : cases) {
        char out[64];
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
