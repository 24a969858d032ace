// The frame step in test mode and the choice of screenshot file names.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw_fixture.h"
#include "input.h"
#include "screen.h"
#include "pointer.h"
#include "qfe.h"
#include "rules_fixture.h"
#include "temp_folder.h"
#include "vorna.h"

namespace {

struct ShotDir : ::testing::Test {
    TempFolder tmp{"shots"};
    std::string dir = tmp.path() + "/";
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    void SetUp() override { ASSERT_TRUE(tmp.ok()); }
    std::string file(int n)
    {
        char s[40];
        snprintf(s, sizeof s, "vorna%03d.bmp", n);
        return dir + s;
    }
    void touch(int n)
    {
        FILE* f = fopen(file(n).c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    int next(std::string* name = nullptr)
    {
        char buf[SCR_SHOT_NAME_LEN];
        int n = screenshot_name(dir.c_str(), buf, sizeof buf);
        if (name) *name = buf;
        return n;
    }
};

TEST_F(ShotDir, FirstFreeNumberWithGapsFilledFirst)
{
    std::string name;
    EXPECT_EQ(next(&name), 1);
    EXPECT_EQ(name, file(1));
    for (int n = 1; n <= 5; n++) touch(n);
    EXPECT_EQ(next(), 6);
    remove(file(1).c_str());
    EXPECT_EQ(next(&name), 1) << "a gap is filled first";
    EXPECT_EQ(name, file(1));
}

TEST_F(ShotDir, NumberHundredIsTheLastAndIsReused)
{
    for (int n = 1; n <= 99; n++) touch(n);
    std::string name;
    EXPECT_EQ(next(&name), 100);
    EXPECT_EQ(name, file(100));
    touch(100);
    EXPECT_EQ(next(), 100) << "overwritten from now on";
}

TEST(ShotName, PrefixIsUsedAsGivenAndNamesAreNeverCut)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    char buf[SCR_SHOT_NAME_LEN];
    EXPECT_EQ(screenshot_name("/nonexistent-dir/shot_", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "/nonexistent-dir/shot_vorna001.bmp");
    // The longest folder the settings hold, and those just below it, keep
    // the whole file name; a longer one gives no name at all.
    for (int len : {188, 190, 199}) {
        std::string dir = "/nonexistent-dir/" + std::string(len - 18, 'd') + "/";
        ASSERT_EQ(dir.size(), (size_t)len);
        EXPECT_EQ(screenshot_name(dir.c_str(), buf, sizeof buf), 1) << len;
        EXPECT_EQ(std::string(buf), dir + "vorna001.bmp") << len;
    }
    std::string longdir(300, 'd');
    EXPECT_EQ(screenshot_name(longdir.c_str(), buf, sizeof buf), 0);
}

TEST(FrameStep, TestModeReturnsAtOnce)
{
    ai_test = 1;
    mosbut = 7;
    EXPECT_EQ(blinkmouse(), 0);
    EXPECT_EQ(mosbut, 7) << "no mouse sample taken";
    ai_test = 0;
}

TEST(FrameStep, ItsStepsDoNothingInTestMode)
{
    ai_test = 1;
    mosbut = 7;
    show_frame();  // no back buffer, no screen: it must not reach for them
    EXPECT_EQ(read_click(), 0);
    EXPECT_EQ(mosbut, 7) << "no mouse sample taken";
    ai_test = 0;
}

TEST(FrameStep, ReadClickTakesTheLatchedClicksOnceEachInOrder)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    install_input_latch();
    latch_forget_all(game_input);
    // Two clicks, each pressed and let go between two looks.
    latch_mouse_event(game_input, 1, 30, 40);
    latch_mouse_event(game_input, 0, 31, 41);
    latch_mouse_event(game_input, 2, 50, 60);
    latch_mouse_event(game_input, 0, 50, 60);
    struct {
        int got, but, col, row;
    } want[] = {{1, 1, 30, 40}, {1, 1, 50, 60}, {0, 0, -1, -1}};
    for (auto& w : want) {
        EXPECT_EQ(read_click(), w.got);
        EXPECT_EQ(mosbut, w.but);
        if (w.got) {
            EXPECT_EQ(moscol, w.col);
            EXPECT_EQ(mosrow, w.row);
        }
    }
}

// The pointer grows with the window: 27 pixels across at 640x480 as it
// always was, twice that at 1920x1080, four times at 3840x2160; drawn at
// its size, so its edges stay sharp (the player's colour, the black rim,
// nothing in between), and its tip is where the mouse points.
TEST(Pointer, GrowsWithTheWindowAndStaysSharp)
{
    struct {
        int w, h, scale;
    } sizes[] = {{640, 480, 3}, {1920, 1080, 6}, {3840, 2160, 12}};
    int small_fill = 0;
    for (auto& sz : sizes) {
        FakeScreen fs(sz.w, sz.h);
        reset_game(6, 2);
        cplayer = 2;
        EXPECT_EQ(pointer_scale(), sz.scale) << sz.w;
        BITMAP* b = pointer_sprite();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, 10 * sz.scale) << sz.w;
        EXPECT_EQ(b->h, 10 * sz.scale) << sz.w;
        int fill = 0, other = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = getpixel(b, x, y);
                if (c == playerc[2]) fill++;
                else if (c != Black && c != bitmap_mask_color(b)) other++;
            }
        EXPECT_EQ(other, 0) << sz.w << ": only the player's colour and the rim";
        EXPECT_EQ(getpixel(b, 0, 0), Black) << "the tip";
        EXPECT_NE(getpixel(b, 4 * sz.scale, 4 * sz.scale), bitmap_mask_color(b)) << "the body under the tip";
        if (sz.scale == 3) small_fill = fill;
        // The body's area grows with the square of the scale (less its rim).
        int k = sz.scale / 3;
        EXPECT_GT(fill, small_fill * k * k * 8 / 10) << sz.w;
        EXPECT_LE(fill, small_fill * k * k * 12 / 10) << sz.w;
    }
    cplayer = 1;
}

}  // namespace
