// The game screen's layout: where the board, the hand rows and the log go
// for a screen, a picture size and a game size, and the record the frame
// being drawn reads.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "layout.h"
#include "rules_fixture.h"

namespace {

struct LayoutCase {
    int w, h, pw, ph, nsq, np, hand;
    screen_layout want;
};

TEST(LayoutFor, PlacesBoardRowsAndLog)
{
    const LayoutCase cases[] = {
        // Two players on a 6-square board at 640x480: the rows at 342 and
        // 388, centred below the board.
        {640, 480, 40, 40, 6, 2, 3, {40, 40, 46, 46, 20, 20, 6, 90, 342, 3, 2, 450}},
        // An odd space below the board: both halves round down.
        {640, 480, 23, 23, 8, 6, 3, {23, 23, 29, 29, 20, 20, 8, 90, 279, 3, 6, 450}},
        // Pictures wider than high, a larger screen, longer hands.
        {800, 600, 30, 20, 8, 4, 5, {30, 20, 36, 26, 20, 20, 8, 90, 362, 5, 4, 610}},
        // No pictures yet: the cells are the rim alone.
        {640, 480, 0, 0, 6, 2, 3, {0, 0, 6, 6, 20, 20, 6, 90, 262, 3, 2, 450}},
    };
    for (const LayoutCase& c : cases) {
        screen_layout l = layout_for(c.w, c.h, c.pw, c.ph, c.nsq, c.np, c.hand);
        const int got[] = {l.pic_w,    l.pic_h,    l.cell_w,     l.cell_h,    l.board_left,
                           l.board_top, l.board_side, l.hand_left, l.hand_top, l.hand_slots,
                           l.seats,    l.log_x};
        const int want[] = {c.want.pic_w,      c.want.pic_h,      c.want.cell_w,
                            c.want.cell_h,     c.want.board_left, c.want.board_top,
                            c.want.board_side, c.want.hand_left,  c.want.hand_top,
                            c.want.hand_slots, c.want.seats,      c.want.log_x};
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(got[i], want[i]) << "field " << i << " of " << c.w << "x" << c.h << " pictures "
                                       << c.pw << "x" << c.ph << " board " << c.nsq;
    }
}

TEST(LayoutFor, RowsFollowOneAnotherAtTheCellPitch)
{
    screen_layout l = layout_for(640, 480, 16, 16, 12, 6, 6);
    for (int seat = 1; seat <= 6; seat++) EXPECT_EQ(hand_row_top(l, seat), l.hand_top + (seat - 1) * 22);
    // The last row ends above the bottom of the screen and the hands end
    // left of the log.
    EXPECT_LE(hand_row_top(l, 6) + l.cell_h, 480);
    EXPECT_LE(l.hand_left + l.hand_slots * l.cell_w, l.log_x);
}

// The frame's record is that of the back buffer, the pictures and the game
// as they stand, whatever was drawn before.
TEST(FrameLayout, FollowsTheScreenThePicturesAndTheGame)
{
    struct Step {
        int w, h, pw, ph, nsq, np;
    } steps[] = {{640, 480, 40, 40, 6, 2}, {800, 600, 16, 16, 12, 6}, {800, 600, 16, 16, 10, 6},
                 {640, 480, 40, 40, 6, 2}};
    for (const Step& s : steps) {
        FakeScreen fs(s.w, s.h, s.pw, s.ph);
        reset_game(s.nsq, s.np);
        screen_layout want = layout_for(s.w, s.h, s.pw, s.ph, s.nsq, s.np, piecesowned);
        const screen_layout& l = frame_layout();
        EXPECT_EQ(l.cell_w, want.cell_w) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.hand_top, want.hand_top) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.log_x, want.log_x) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.board_side, s.nsq);
        EXPECT_EQ(l.seats, s.np);
        EXPECT_EQ(&frame_layout(), &l) << "one record for the whole frame";
    }
    reset_game(6, 2);
}

}  // namespace
