// The keyboard cursor of a human's turn: its moves at the edges of the
// board and of the hand row, and what each key means with a card chosen
// and with none.
#include <allegro.h>
#include <gtest/gtest.h>

#include "keyboard_play.h"

namespace {

// A 4x4 board whose square [2,1] is taken; a hand of 3 whose middle card
// is an action card.
int empty_but_2_1(int x, int y)
{
    return !(x == 2 && y == 1);
}
const int hand_actions[3] = {0, 1, 0};
const cursor_shape shape = {4, 3, hand_actions, empty_but_2_1};

// A cursor the keys moved last: on the board (1) at (x, y) or on the hand
// row (0) at slot, with a card chosen or not.
play_cursor at(int on_board, int x, int y, int slot, int chosen)
{
    play_cursor c = {1, 1, on_board, x, y, slot, chosen, 1};
    return c;
}

struct KeyCase {
    const char* what;
    play_cursor from;
    int key;
    cursor_action want;
    int on_board, x, y, slot, chosen;  // the cursor afterwards
};

TEST(KeyboardCursor, MovesAndKeyMeanings)
{
    const KeyCase cases[] = {
        // Moves on the board, stopping at its edges.
        {"right", at(1, 1, 1, 0, 0), KEY_RIGHT, ca_moved, 1, 2, 1, 0, 0},
        {"right at the right edge", at(1, 3, 2, 0, 0), KEY_RIGHT, ca_nothing, 1, 3, 2, 0, 0},
        {"left at the left edge", at(1, 0, 2, 0, 0), KEY_LEFT, ca_nothing, 1, 0, 2, 0, 0},
        {"up at the top", at(1, 2, 0, 1, 0), KEY_UP, ca_nothing, 1, 2, 0, 1, 0},
        {"down inside", at(1, 2, 0, 1, 0), KEY_DOWN, ca_moved, 1, 2, 1, 1, 0},
        // Between the board and the hand row, in the same column or the
        // last there is.
        {"down off the last row", at(1, 1, 3, 0, 0), KEY_DOWN, ca_moved, 0, 1, 3, 1, 0},
        {"down off the last row, right of the hand", at(1, 3, 3, 0, 0), KEY_DOWN, ca_moved, 0, 3,
         3, 2, 0},
        {"up off the hand row", at(0, 0, 0, 2, 0), KEY_UP, ca_moved, 1, 2, 3, 2, 0},
        {"down at the hand row", at(0, 0, 0, 1, 0), KEY_DOWN, ca_nothing, 0, 0, 0, 1, 0},
        {"right at the hand's end", at(0, 0, 0, 2, 0), KEY_RIGHT, ca_nothing, 0, 0, 0, 2, 0},
        {"left at the hand's start", at(0, 0, 0, 0, 0), KEY_LEFT, ca_nothing, 0, 0, 0, 0, 0},
        {"tab to the board", at(0, 1, 1, 0, 0), KEY_TAB, ca_moved, 1, 1, 1, 0, 0},
        // No card chosen.
        {"enter on a board card chooses it", at(0, 1, 2, 2, 0), KEY_ENTER, ca_choose, 1, 1, 2, 2,
         1},
        {"enter on an action card plays it", at(0, 1, 2, 1, 0), KEY_ENTER, ca_play, 0, 1, 2, 1,
         0},
        {"enter on the board places nothing", at(1, 0, 0, 0, 0), KEY_ENTER, ca_nothing, 1, 0, 0,
         0, 0},
        {"number of a board card", at(0, 1, 1, 1, 0), KEY_3, ca_choose, 1, 1, 1, 2, 1},
        {"number of an action card", at(1, 1, 1, 0, 0), KEY_2, ca_choose, 0, 1, 1, 1, 0},
        {"number past the hand", at(0, 1, 1, 0, 0), KEY_4, ca_nothing, 0, 1, 1, 0, 0},
        {"backspace with nothing chosen", at(1, 1, 1, 0, 0), KEY_BACKSPACE, ca_nothing, 1, 1, 1,
         0, 0},
        // A card chosen.
        {"enter on an empty square places it", at(1, 3, 3, 0, 1), KEY_ENTER, ca_place, 1, 3, 3,
         0, 1},
        {"enter on a taken square", at(1, 2, 1, 0, 1), KEY_ENTER, ca_nothing, 1, 2, 1, 0, 1},
        {"pad enter places too", at(1, 0, 0, 2, 1), KEY_ENTER_PAD, ca_place, 1, 0, 0, 2, 1},
        {"enter on another hand card", at(0, 1, 1, 2, 1), KEY_ENTER, ca_choose, 1, 1, 1, 2, 1},
        {"backspace drops it", at(1, 1, 1, 2, 1), KEY_BACKSPACE, ca_drop, 0, 1, 1, 2, 0},
        {"another number", at(1, 3, 0, 0, 1), KEY_1, ca_choose, 1, 3, 0, 0, 1},
        {"a key of no meaning", at(1, 3, 0, 0, 1), KEY_Q, ca_nothing, 1, 3, 0, 0, 1},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.what);
        play_cursor c = k.from;
        EXPECT_EQ(cursor_key(c, k.key, shape), k.want);
        EXPECT_EQ(c.on_board, k.on_board);
        EXPECT_EQ(c.x, k.x);
        EXPECT_EQ(c.y, k.y);
        EXPECT_EQ(c.slot, k.slot);
        EXPECT_EQ(c.chosen, k.chosen);
    }
}

TEST(KeyboardCursor, WakesAfterTheMouseAndStartsEachTurnOnTheHand)
{
    // The mouse moved it last: Enter, an arrow, Tab or Backspace only
    // wakes it where it is; a number key acts at once.
    const int wake[] = {KEY_ENTER, KEY_LEFT, KEY_TAB, KEY_BACKSPACE};
    for (int k : wake) {
        play_cursor c = at(1, 3, 3, 0, 1);
        c.shown = 0;
        c.by_key = 0;
        EXPECT_EQ(cursor_key(c, k, shape), ca_moved) << k;
        EXPECT_EQ(c.shown, 1);
        EXPECT_EQ(c.by_key, 1);
        EXPECT_EQ(c.on_board, 1);
        EXPECT_EQ(c.x, 3);
        EXPECT_EQ(c.chosen, 1);
        EXPECT_EQ(cursor_key(c, KEY_ENTER, shape), ca_place);  // awake: the next one acts
    }
    play_cursor c = at(1, 3, 3, 0, 0);
    c.shown = 0;
    c.by_key = 0;
    EXPECT_EQ(cursor_key(c, KEY_Q, shape), ca_nothing);
    EXPECT_EQ(c.shown, 0);
    EXPECT_EQ(cursor_key(c, KEY_3, shape), ca_choose);
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.by_key, 1);
    EXPECT_EQ(cursor_key(c, KEY_RIGHT, shape), ca_nothing);  // at the edge

    // A smaller board and hand than the last turn's: the square kept and
    // the slot come within them.
    cursor_new_turn(c, 5, 2, 3);
    EXPECT_EQ(c.on_board, 0);
    EXPECT_EQ(c.slot, 2);
    EXPECT_EQ(c.x, 1);
    EXPECT_EQ(c.y, 1);
    EXPECT_EQ(c.chosen, 0);
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.by_key, 1);
}

TEST(KeyboardCursor, GoesToThePointer)
{
    screen_layout l = layout_for(640, 480, 4, 2, 3);
    play_cursor c = at(0, 0, 0, 0, 0);
    c.by_key = 1;
    // Square [1,2] of the board.
    EXPECT_EQ(cursor_to_pixel(c, l, 2, 20 + 46 + 5, 20 + 2 * 46 + 5), 1);
    EXPECT_EQ(c.on_board, 1);
    EXPECT_EQ(c.x, 1);
    EXPECT_EQ(c.y, 2);
    EXPECT_EQ(c.by_key, 0);
    // Slot 2 of seat 2's row; seat 1's row is not the mover's.
    EXPECT_EQ(cursor_to_pixel(c, l, 2, 90 + 2 * 46 + 5, hand_row_top(l, 2) + 5), 1);
    EXPECT_EQ(c.on_board, 0);
    EXPECT_EQ(c.slot, 2);
    EXPECT_EQ(cursor_to_pixel(c, l, 2, 90 + 5, hand_row_top(l, 1) + 5), 0);
    EXPECT_EQ(c.slot, 2);
    // Nowhere: it stays.
    EXPECT_EQ(cursor_to_pixel(c, l, 2, 639, 479), 0);
    EXPECT_EQ(c.slot, 2);
}

}  // namespace
