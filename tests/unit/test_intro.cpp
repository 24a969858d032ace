// The intro's geometry: block size, where the title's blocks start and
// rest, and where a credit line stands as it slides.
#include <allegro.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "screen.h"
#include "intro.h"

namespace {

TEST(Intro, BlockSizeAndPhaseTimes)
{
    struct { int w, psiz; } sizes[] = {{640, 10}, {800, 12}, {1024, 16}, {320, 5}, {639, 9}};
    for (auto s : sizes) EXPECT_EQ(intro_psiz(s.w), s.psiz) << s.w;
    struct { int elapsed, length; double t; } times[] = {
        {0, 8000, 1.0}, {2000, 8000, 0.75}, {8000, 8000, 0.0}, {9000, 8000, 0.0}, {400, 800, 0.5}};
    for (auto c : times) EXPECT_DOUBLE_EQ(phase_left(c.elapsed, c.length), c.t);
}

TEST(Intro, TitleBlocksFlyInFromTheirBarsAndRestUnderTheThirdLine)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    BITMAP* cutter = make_cutter();
    ASSERT_NE(cutter, nullptr);
    const int W = 640, H = 480;
    int blocks = 0, lowest = -1, highest = H;
    for (int y = 0; y < TITLE_ROWS; y++)
        for (int x = 0; x < TITLE_COLS; x++) {
            if (getpixel(cutter, x, y) != 0) continue;
            blocks++;
            EXPECT_LT(y, 8) << "the 8x8 font leaves stencil rows 8 to 11 empty";
            int ry = title_block_y(y, W, H);
            highest = std::min(highest, ry);
            lowest = std::max(lowest, ry + intro_psiz(W));
            // At rest: the block's own place.
            EXPECT_EQ(title_block_x(x, y, W, 0), x * 10);
            // At the start: a whole bar's displacement to its side.
            EXPECT_EQ(title_block_x(x, y, W, 1), (int)floor(W * bar_mul[y]) + x * 10);
        }
    destroy_bitmap(cutter);
    EXPECT_GT(blocks, 50) << "VORNA in 8x8 letters has many pixels";
    EXPECT_GE(highest, H / 3);
    EXPECT_LE(lowest, H / 3 + 80);
    // Even rows come from the left, odd rows from the right, all off screen.
    EXPECT_EQ(title_block_x(0, 0, W, 1), -774);
    EXPECT_EQ(title_block_x(0, 1, W, 1), 902);
    for (int y = 0; y < TITLE_ROWS; y++)
        EXPECT_TRUE(title_block_x(63, y, W, 1) < 0 || title_block_x(0, y, W, 1) >= W) << y;
}

TEST(Intro, CreditsSlideInAndOutOnAlternateSides)
{
    const int W = 640;
    // From the right: one and a half screens out, centred, and back out.
    EXPECT_EQ(credit_x(W, 1, 1), 960);
    EXPECT_EQ(credit_x(W, 0.5, 1), 640);
    EXPECT_EQ(credit_x(W, 0, 1), 320);
    // From the left.
    EXPECT_EQ(credit_x(W, 1, -1), -320);
    EXPECT_EQ(credit_x(W, 0, -1), 320);
    // Eight lines, a null after them; they name the libraries with their
    // web addresses.
    int n = 0;
    while (credits[n]) n++;
    EXPECT_EQ(n, NUM_CREDITS);
    EXPECT_EQ(std::string(credits[5]).rfind("Graphics Lib: Allegro (http", 0), 0u);
    EXPECT_EQ(std::string(credits[6]).rfind("Mod playing Lib: DUMB (http", 0), 0u);
    EXPECT_STREQ(credits[7], "HAVE FUN!");
}

}  // namespace
