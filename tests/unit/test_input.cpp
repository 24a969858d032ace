// The input latch: presses caught as they happen count once each, however
// late the frame that takes them.
#include <gtest/gtest.h>

#include <allegro.h>

#include <allegro/internal/aintern.h>

#include "screen.h"
#include "input.h"
#include "keyboard_play.h"

namespace {

// While the pointer is held still for a copy to the screen, the library
// keeps mouse_x and mouse_y where they were; a jump whose only event comes
// then reaches its own position (_mouse_x, _mouse_y) alone, and stays
// unseen in mouse_x until the mouse moves again. The game follows the
// pointer by the driver's position.
TEST(Pointer, FollowedWhereTheDriverSawItWhileTheLibraryHoldsItsCopy)
{
    int keep[4] = {mouse_x, mouse_y, _mouse_x, _mouse_y};
    mouse_x = 320;
    mouse_y = 240;
    _mouse_x = 110;
    _mouse_y = 330;
    EXPECT_EQ(pointer_x(), 110);
    EXPECT_EQ(pointer_y(), 330);
    play_cursor was = cursor;
    cursor.active = 0;
    int x = -1, y = -1;
    focus_point(x, y);
    EXPECT_EQ(x, 110) << "the tooltip and the preview follow the pointer";
    EXPECT_EQ(y, 330);
    cursor = was;
    mouse_x = keep[0];
    mouse_y = keep[1];
    _mouse_x = keep[2];
    _mouse_y = keep[3];
}

TEST(InputLatch, EveryPressCountsOnceWithWhereItWasPressed)
{
    input_latch l = {};
    int x = -1, y = -1;
    EXPECT_EQ(latch_take_click(l, x, y), 0) << "nothing pressed yet";

    // A press and its release before any frame, then a second quick click
    // elsewhere: both are there for the frames, oldest first.
    latch_mouse_event(l, 1, 100, 50);
    latch_mouse_event(l, 0, 104, 52);  // moved while held: the press's place counts
    latch_mouse_event(l, 2, 300, 200);
    latch_mouse_event(l, 0, 300, 200);
    ASSERT_EQ(latch_take_click(l, x, y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    ASSERT_EQ(latch_take_click(l, x, y), 1);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(latch_take_click(l, x, y), 0) << "each press counts once";

    // A second button pressed while the first is held is a press of its own;
    // a release alone is none.
    latch_mouse_event(l, 1, 10, 10);
    latch_mouse_event(l, 3, 10, 10);
    latch_mouse_event(l, 2, 10, 10);
    latch_mouse_event(l, 0, 10, 10);
    EXPECT_EQ(latch_take_click(l, x, y), 1);
    EXPECT_EQ(latch_take_click(l, x, y), 1);
    EXPECT_EQ(latch_take_click(l, x, y), 0);

    // Forgotten presses (a dialog's) are not handed on.
    latch_mouse_event(l, 1, 5, 5);
    latch_mouse_event(l, 0, 5, 5);
    latch_forget_clicks(l);
    EXPECT_EQ(latch_take_click(l, x, y), 0);
}

TEST(InputLatch, AFullQueueKeepsTheOldestPresses)
{
    input_latch l = {};
    for (int i = 0; i < LATCH_CLICKS + 5; i++) {
        latch_mouse_event(l, 1, i, i);
        latch_mouse_event(l, 0, i, i);
    }
    int x, y, n = 0;
    while (latch_take_click(l, x, y)) {
        EXPECT_EQ(x, n);
        n++;
    }
    EXPECT_EQ(n, LATCH_CLICKS);
}

TEST(InputLatch, AKeyTapCountsOnceAndItsRepeatsNot)
{
    input_latch l = {};
    EXPECT_EQ(latch_take_key(l, KEY_F2), 0);
    // A short tap: down and up before any frame looks.
    latch_key_event(l, KEY_F2);
    latch_key_event(l, KEY_F2 | 0x80);
    EXPECT_EQ(latch_take_key(l, KEY_F2), 1);
    EXPECT_EQ(latch_take_key(l, KEY_F2), 0);

    // Held with the keyboard repeating: one press.
    latch_key_event(l, KEY_ESC);
    latch_key_event(l, KEY_ESC);
    latch_key_event(l, KEY_ESC);
    EXPECT_EQ(latch_take_key(l, KEY_F12), 0) << "keys are counted apart";
    EXPECT_EQ(latch_take_key(l, KEY_ESC), 1);
    EXPECT_EQ(latch_take_key(l, KEY_ESC), 0);
    latch_key_event(l, KEY_ESC | 0x80);

    // Two taps: two presses.
    for (int i = 0; i < 2; i++) {
        latch_key_event(l, KEY_F12);
        latch_key_event(l, KEY_F12 | 0x80);
    }
    EXPECT_EQ(latch_take_key(l, KEY_F12), 1);
    EXPECT_EQ(latch_take_key(l, KEY_F12), 1);
    EXPECT_EQ(latch_take_key(l, KEY_F12), 0);

    // Any key: taken at once for all; forgetting one key leaves the others.
    EXPECT_EQ(latch_take_any_key(l), 1);
    EXPECT_EQ(latch_take_any_key(l), 0);
    latch_key_event(l, KEY_Y);
    latch_key_event(l, KEY_Y | 0x80);
    latch_key_event(l, KEY_N);
    latch_forget_key(l, KEY_Y);
    EXPECT_EQ(latch_take_key(l, KEY_Y), 0);
    EXPECT_EQ(latch_take_key(l, KEY_N), 1);
    EXPECT_EQ(latch_take_key(l, -1), 0);
    EXPECT_EQ(latch_take_key(l, LATCH_KEYS), 0);
}

}  // namespace
