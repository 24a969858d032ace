// The players' colours: the colour-vision simulation and colour difference
// they are checked with, and the checks themselves over the six colours.
#include <gtest/gtest.h>

#include "colour_vision.h"
#include "player_look.h"

namespace {

const char* const vision_name[NUM_COLOUR_VISIONS] = {"normal", "protanopia", "deuteranopia",
                                                     "tritanopia"};

TEST(ColourVision, KnownValues)
{
    // Black and white are 100 apart (their lightness), a colour 0 from
    // itself.
    EXPECT_NEAR(ciede2000({0, 0, 0}, {255, 255, 255}), 100.0, 0.01);
    EXPECT_NEAR(ciede2000({35, 153, 119}, {35, 153, 119}), 0.0, 1e-9);
    // Greys stay grey under every simulation; pure red and green, which
    // protanopes and deuteranopes confuse, come out close; blue and green
    // stay apart for them.
    for (int v = 0; v < NUM_COLOUR_VISIONS; v++) {
        rgb8 g = simulate_vision({128, 128, 128}, v);
        EXPECT_NEAR(g.r, 128, 2) << vision_name[v];
        EXPECT_NEAR(g.g, 128, 2) << vision_name[v];
        EXPECT_NEAR(g.b, 128, 2) << vision_name[v];
    }
    const rgb8 red = {200, 60, 40}, green = {110, 130, 40};
    EXPECT_GT(ciede2000(red, green), 30);
    EXPECT_LT(ciede2000(simulate_vision(red, cv_deuteranopia), simulate_vision(green, cv_deuteranopia)),
              12);
    // Contrast as WCAG counts it: 21 for black on white, 4.5 about for
    // grey 118 on white.
    EXPECT_NEAR(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio({255, 255, 255}, {118, 118, 118}), 4.54, 0.01);
}

TEST(PlayerColours, TellApartUnderEveryVisionAndReadOnPlateAndBand)
{
    const rgb8* six = &player_rgb[1];
    for (int v = 0; v < NUM_COLOUR_VISIONS; v++) {
        double d = least_difference(six, MAX_PLAYERS, v);
        EXPECT_GE(d, PLAYER_COLOUR_MIN_DIFFERENCE) << vision_name[v];
        printf("least CIEDE2000 difference, %s: %.1f\n", vision_name[v], d);
    }
    for (int p = 1; p <= MAX_PLAYERS; p++) {
        // The name on the plate, and black text on the player's own band.
        EXPECT_GE(contrast_ratio(player_rgb[p], name_plate_rgb), PLAYER_TEXT_MIN_CONTRAST) << p;
        EXPECT_GE(contrast_ratio(player_rgb[p], {0, 0, 0}), PLAYER_TEXT_MIN_CONTRAST) << p;
        // Every player has his own sign.
        for (int q = 1; q < p; q++) EXPECT_NE(player_sign(p), player_sign(q));
        EXPECT_NE(player_sign(p), sign_none);
    }
}

}  // namespace
