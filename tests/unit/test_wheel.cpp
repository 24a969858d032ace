// The cross card on the screen, drawn into a memory back buffer: the wheel
// and what it leaves behind, and the screen after the card.
#include <math.h>

#include <vector>

#include "cross.h"
#include "screen_front.h"
#include "spinwheel.h"
#include "draw_fixture.h"
#include "rules_fixture.h"

namespace {

// Paints every pixel of the buffer a colour of its own, so that a restore
// can be checked pixel by pixel.
std::vector<int> paint_pattern()
{
    std::vector<int> v;
    for (int y = 0; y < buffer->h; y++)
        for (int x = 0; x < buffer->w; x++) {
            int c = makecol(x & 255, y & 255, (x * 7 + y * 3) & 255);
            putpixel(buffer, x, y, c);
            v.push_back(c);
        }
    return v;
}

int changed_pixels(const std::vector<int>& before)
{
    int n = 0;
    for (int y = 0; y < buffer->h; y++)
        for (int x = 0; x < buffer->w; x++)
            if (getpixel(buffer, x, y) != before[y * buffer->w + x]) n++;
    return n;
}

TEST(Wheel, BlueSquareDarkDiscRedNeedleAndNothingLeftBehind)
{
    for (int w : {640, 800}) {
        FakeScreen fs(w, 480);
        std::vector<int> before = paint_pattern();
        int cx = w / 2;
        wheel_open();
        // The square's four corners, both edges included, are blue; the
        // disc fills the middle and reaches the square's sides.
        for (auto p : {std::pair<int, int>{cx - 40, 35}, {cx + 40, 35}, {cx - 40, 115}, {cx + 40, 115}})
            EXPECT_EQ(fs.px(p.first, p.second), Blue) << p.first << "," << p.second;
        for (auto p : {std::pair<int, int>{cx, 75}, {cx - 39, 75}, {cx + 39, 75}, {cx, 36}, {cx, 114}})
            EXPECT_EQ(fs.px(p.first, p.second), DarkGray) << p.first << "," << p.second;
        EXPECT_NE(fs.px(cx - 41, 75), Blue);
        EXPECT_NE(fs.px(cx, 116), Blue);

        // The needle: 37 pixels from the centre, drawn red, erased dark.
        wheel_needle(0.0, 1);
        EXPECT_EQ(fs.px(cx + 37, 75), LightRed);
        EXPECT_EQ(fs.px(cx + 20, 75), LightRed);
        wheel_needle(0.0, 0);
        EXPECT_EQ(fs.px(cx + 37, 75), DarkGray);
        wheel_needle(M_PI / 2, 1);
        EXPECT_EQ(fs.px(cx, 75 + 37), LightRed);

        wheel_close();
        EXPECT_EQ(changed_pixels(before), 0) << "screen " << w;
    }
}

TEST(Wheel, NeedleEnds)
{
    struct { double ang; int x, y; } cases[] = {
        {0.0, 357, 75}, {M_PI, 283, 75}, {M_PI / 2, 320, 112}, {-M_PI / 2, 320, 38},
        {0.3, 355, 86},  // cos 0.3 * 37 = 35.3, sin 0.3 * 37 = 10.9
    };
    for (auto& c : cases) {
        int x, y;
        needle_end(c.ang, 320, 75, x, y);
        EXPECT_EQ(x, c.x) << c.ang;
        EXPECT_EQ(y, c.y) << c.ang;
    }
}

TEST(CrossScreen, AfterTheCardTheGameIsDrawnAnewAndTheStatusLineKeepsItsText)
{
    FakeScreen fs;
    reset_game(4, 2);
    gameboard = empty_board();
    gameboard->set_spot(0, 0, card(fire, 1));
    outstr("You big wimp!");
    const int top = 20;  // the status line at 640x480
    std::vector<int> status;
    for (int x = 0; x < buffer->w; x++)
        for (int y = 0; y < top; y++) status.push_back(fs.px(x, y));
    // Leftovers of a dialog and of the wheel all over the buffer.
    rectfill(buffer, 0, top, buffer->w - 1, buffer->h - 1, Purple);

    screen_front.show.redraw();

    size_t i = 0;
    int same = 0;
    for (int x = 0; x < buffer->w; x++)
        for (int y = 0; y < top; y++) same += fs.px(x, y) == status[i++];
    EXPECT_EQ(same, buffer->w * top) << "the status line changed";
    EXPECT_EQ(fs.count(Purple, 0, top, buffer->w, buffer->h), 0) << "leftovers stayed";
    EXPECT_EQ(fs.px(20 + 45, 20 + 45), pcolors[fire]);  // the board is there at once
    EXPECT_EQ(fs.px(20 + 46 + 45, 20 + 45), pcolors[none]);
    delete gameboard;
    gameboard = nullptr;
}

}  // namespace
