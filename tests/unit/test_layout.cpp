// The game screen's layout: where the board, the hand rows, the names and
// the log go for a window and a game, how large the cells and the fonts
// are, and the record the frame being drawn reads.
#include <gtest/gtest.h>

#include <vector>

#include "draw_fixture.h"
#include "fonts.h"
#include "layout.h"
#include "rules_fixture.h"

namespace {

struct Rect {
    const char* what;
    int x, y, w, h;
};

bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The parts of the game screen a layout places: none may leave the window
// or lie over another.
std::vector<Rect> parts(const screen_layout& l)
{
    int last_row_bottom = l.hand_top + l.seats * l.cell_h;
    // The last total reaches one line below its name, one font line down.
    int text_bottom = l.hand_top + (l.seats - 1) * l.cell_h + l.line_h + 16 * l.ui2 / 2;
    int hands_bottom = last_row_bottom > text_bottom ? last_row_bottom : text_bottom;
    int board_w = l.board_side * l.cell_w, board_h = l.board_side * l.cell_h;
    return {
        {"status line", 0, 0, l.screen_w, l.status_h},
        {"board", l.board_left, l.board_top, board_w + 1, board_h + 1},
        // Its numbers: the rows' left of it, the columns' under it in the
        // names' font.
        {"row numbers", 0, l.board_top, l.board_left, board_h},
        {"column numbers", l.board_left, l.board_top + board_h + 2, board_w, 16 * l.ui2 / 2},
        {"names", l.name_x, l.hand_top, l.name_w, hands_bottom - l.hand_top},
        {"hands", l.hand_left, l.hand_top, l.hand_slots * l.cell_w + l.arrow_w, last_row_bottom - l.hand_top},
        {"log", l.log_x, l.log_top, l.log_w, l.log_h},
    };
}

const int sizes[][2] = {
    {640, 480},   {800, 600},   {1024, 768},  {1280, 1024}, {1280, 800},  {1440, 900},
    {1280, 720},  {1366, 768},  {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200},
    {2560, 1440}, {2560, 1600}, {2560, 2048}, {3200, 2400}, {3840, 2160},
};

TEST(LayoutFor, EveryPartInsideTheWindowAndNoneOverAnother)
{
    for (const auto& sz : sizes)
        for (int nsq = 4; nsq <= 12; nsq++)
            for (int np = 2; np <= 6; np++)
                for (int hand = 3; hand <= 7; hand++) {
                    screen_layout l = layout_for(sz[0], sz[1], nsq, np, hand);
                    std::vector<Rect> r = parts(l);
                    std::string at = std::to_string(sz[0]) + "x" + std::to_string(sz[1]) + " board " +
                                     std::to_string(nsq) + " players " + std::to_string(np) +
                                     " hand " + std::to_string(hand);
                    for (size_t i = 0; i < r.size(); i++) {
                        EXPECT_GE(r[i].x, 0) << r[i].what << " at " << at;
                        EXPECT_GE(r[i].y, 0) << r[i].what << " at " << at;
                        EXPECT_LE(r[i].x + r[i].w, l.screen_w) << r[i].what << " at " << at;
                        EXPECT_LE(r[i].y + r[i].h, l.screen_h) << r[i].what << " at " << at;
                        for (size_t j = i + 1; j < r.size(); j++)
                            EXPECT_FALSE(overlap(r[i], r[j])) << r[i].what << " over " << r[j].what << " at " << at;
                    }
                    // The board's coordinates have a strip of their own left of it.
                    EXPECT_GE(l.board_left, l.coord_margin) << at;
                    EXPECT_GE(l.cell_w, CELL_MIN) << at;
                    EXPECT_EQ(l.pic_w, l.cell_w - CELL_PAD) << at;
                    // Whole log lines: at least 190 pixels of the smallest fonts' width,
                    // and at least a few of them, inside the log's box.
                    EXPECT_GE(l.log_w, 188 * l.ui2 / 2) << at;
                    EXPECT_LE(l.log_bottom + l.log_line_h, l.log_top + l.log_h) << at;
                    EXPECT_GE((l.log_bottom - l.log_top) / l.log_line_h + 1, LOG_MIN_LINES) << at;
                    if (HasFailure()) return;
                }
}

TEST(LayoutFor, CellsAndFontsGrowWithTheWindow)
{
    struct Shape {
        int nsq, np, hand;
    } shapes[] = {{4, 2, 3}, {6, 2, 3}, {8, 4, 5}, {12, 6, 7}, {12, 2, 3}, {4, 6, 7}};
    for (const Shape& g : shapes) {
        int last_cell = 0, last_set = 0;
        for (const auto& sz : {std::make_pair(640, 480), std::make_pair(800, 600), std::make_pair(1024, 768),
                               std::make_pair(1280, 1024), std::make_pair(1600, 1200),
                               std::make_pair(2560, 2048), std::make_pair(3200, 2400)}) {
            screen_layout l = layout_for(sz.first, sz.second, g.nsq, g.np, g.hand);
            EXPECT_GE(l.cell_w, last_cell) << sz.first << " board " << g.nsq;
            EXPECT_GE(l.font_set, last_set) << sz.first;
            last_cell = l.cell_w;
            last_set = l.font_set;
        }
    }
    // The fonts: the smallest set up to 960x720, twice the size at
    // 1920x1080, four times at 3840x2160.
    EXPECT_EQ(layout_for(640, 480, 6, 2, 3).font_set, 0);
    EXPECT_EQ(layout_for(800, 600, 6, 2, 3).font_set, 0);
    EXPECT_EQ(FONT_SET_NUM[layout_for(1920, 1080, 6, 2, 3).font_set], 4);
    EXPECT_EQ(FONT_SET_NUM[layout_for(3840, 2160, 6, 2, 3).font_set], 8);

    // At 1920x1080 a 6-square board's cells are at least 2.5 times and a
    // 12-square board's with six hands of 7 at least twice their 640x480
    // size.
    EXPECT_GE(layout_for(1920, 1080, 6, 2, 3).cell_w * 2, 5 * layout_for(640, 480, 6, 2, 3).cell_w);
    EXPECT_GE(layout_for(1920, 1080, 6, 6, 7).cell_w * 2, 5 * layout_for(640, 480, 6, 6, 7).cell_w);
    EXPECT_GE(layout_for(1920, 1080, 12, 6, 7).cell_w, 2 * layout_for(640, 480, 12, 6, 7).cell_w);
}

// At 640x480 the screen is laid out as it always was: pictures of 40
// pixels where the game fits, the rows centred below the board.
TEST(LayoutFor, TheSmallestWindowKeepsItsPlaces)
{
    struct Case {
        int w, h, nsq, np, hand;
        int cell, hand_top, log_x;
    } cases[] = {
        {640, 480, 6, 2, 3, 46, 342, 450},
        {640, 480, 4, 2, 3, 46, 296, 450},   // room for more, but 40-pixel pictures
        {640, 480, 12, 6, 6, 22, 316, 450},  // rows of 22 centred below 284
        {640, 480, 12, 6, 7, 22, 316, 450},
        {640, 480, 8, 4, 5, 33, 316, 450},
    };
    for (const Case& c : cases) {
        screen_layout l = layout_for(c.w, c.h, c.nsq, c.np, c.hand);
        EXPECT_EQ(l.cell_w, c.cell) << c.w << " board " << c.nsq;
        EXPECT_EQ(l.hand_top, c.hand_top) << c.w << " board " << c.nsq;
        EXPECT_EQ(l.log_x, c.log_x) << c.w << " board " << c.nsq;
        EXPECT_EQ(l.log_top, 20);
        EXPECT_EQ(l.log_bottom, 420);
        EXPECT_EQ(l.board_left, 20);
        EXPECT_EQ(l.board_top, 20);
        EXPECT_EQ(l.hand_left, 90);
        EXPECT_EQ(l.status_h, 20);
        EXPECT_EQ(l.hands_beside, 0);
    }
}

// The board, the names with the hand rows, and the log at its smallest
// (as wide as the log column, its fewest lines high) placed at (x, y).
Rect board_of(const screen_layout& l)
{
    return {"board", l.board_left, l.board_top, l.board_side * l.cell_w + 1, l.board_side * l.cell_h + 1};
}

Rect hands_of(const screen_layout& l)
{
    int rows = l.hand_top + l.seats * l.cell_h;
    int text = l.hand_top + (l.seats - 1) * l.cell_h + l.line_h + 16 * l.ui2 / 2;
    int right = l.hand_left + l.hand_slots * l.cell_w + l.arrow_w;
    return {"hands", l.name_x, l.hand_top, right - l.name_x, (rows > text ? rows : text) - l.hand_top};
}

Rect smallest_log_at(const screen_layout& l, int x, int y)
{
    return {"log", x, y, ui_px(l, 190), LOG_MIN_LINES * l.log_line_h};
}

bool inside(const screen_layout& l, const Rect& r)
{
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= l.screen_w && r.y + r.h <= l.screen_h;
}

// Whether a log along the right edge could have gone elsewhere, had the
// cells been a pixel larger: under the board and its column numbers, under
// the hand rows, or right of the board over them.
bool log_has_other_room(const screen_layout& l)
{
    Rect b = board_of(l), h = hands_of(l);
    int gap = ui_px(l, 10), foot = ui_px(l, 20);
    int numbers = 2 + 16 * l.ui2 / 2;  // the column numbers under the board
    int n = l.board_side, rows = l.seats;
    const Rect tries[] = {smallest_log_at(l, b.x, b.y + b.h + n + numbers + gap),
                          smallest_log_at(l, h.x + n, h.y + h.h + rows + gap),
                          smallest_log_at(l, b.x + b.w + n + gap, l.status_h)};
    for (const Rect& t : tries) {
        Rect with_foot = t;
        with_foot.h += foot;
        if (inside(l, with_foot) && !overlap(t, b) && !overlap(t, h)) return true;
    }
    return false;
}

// The room a layout leaves unused: under the lowest of the board, the hand
// rows and (unless it runs along the right edge) the log's fewest lines,
// and right of the board and the hands (and of the log column, when the log
// had nowhere else to go).
void unused_room(const screen_layout& l, int& below, int& right)
{
    Rect b = board_of(l), h = hands_of(l);
    int bottom = b.y + b.h > h.y + h.h ? b.y + b.h : h.y + h.h;
    int edge = b.x + b.w > h.x + h.w ? b.x + b.w : h.x + h.w;
    int column = l.log_top == l.status_h && l.log_top + l.log_h == l.screen_h && l.log_x >= edge;
    if (!column && l.log_top + LOG_MIN_LINES * l.log_line_h > bottom)
        bottom = l.log_top + LOG_MIN_LINES * l.log_line_h;
    below = l.screen_h - bottom;
    right = l.screen_w - edge;
    if (column && !log_has_other_room(l)) right -= ui_px(l, 190) + ui_px(l, 10);
}

// Past 640x480 the board and the hands are as large as the window allows:
// they reach to within a cell (and the margins) of the window's bottom or
// of its right edge, so no larger cell would fit, on square and wide
// windows alike; the log takes a column of its own only where it fits
// nowhere else.
TEST(LayoutFor, BoardAndHandsTakeTheRoomTheWindowHas)
{
    const int windows[][2] = {
        {800, 600},   {1024, 768},  {1600, 1200}, {2048, 1536}, {3200, 2400},  // 4:3
        {1280, 1024}, {2560, 2048},                                          // 5:4
        {1280, 800},  {1440, 900},  {1680, 1050}, {1920, 1200}, {2560, 1600}, {3840, 2400},  // 16:10
        {1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160},  // 16:9
    };
    for (const auto& sz : windows)
        for (int nsq = 4; nsq <= 12; nsq++)
            for (int np = 2; np <= 6; np++)
                for (int hand = 3; hand <= 7; hand++) {
                    screen_layout l = layout_for(sz[0], sz[1], nsq, np, hand);
                    int below, right;
                    unused_room(l, below, right);
                    EXPECT_TRUE(below <= l.cell_h + ui_px(l, 40) || right <= l.cell_w + ui_px(l, 20))
                        << sz[0] << "x" << sz[1] << " board " << nsq << " players " << np << " hand " << hand
                        << ": squares of " << l.cell_w << ", " << below << " pixels unused below and "
                        << right << " right";
                    if (HasFailure()) return;
                }
    // Wide windows, where a log column would cost the board its height.
    EXPECT_GE(layout_for(1920, 1080, 12, 6, 7).cell_w, 78);
    EXPECT_GE(layout_for(3840, 2160, 6, 2, 3).cell_w, 300);
    EXPECT_GE(layout_for(1280, 720, 6, 2, 3).cell_w, 100);
}

// The squares never shrink as a window of the same shape grows.
TEST(LayoutFor, CellsGrowWithWideWindows)
{
    const int series[][5][2] = {
        {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}},
        {{1280, 800}, {1440, 900}, {1680, 1050}, {2560, 1600}, {3840, 2400}},
    };
    struct Shape {
        int nsq, np, hand;
    } shapes[] = {{4, 2, 3}, {6, 2, 3}, {8, 4, 5}, {12, 6, 7}, {12, 2, 3}, {4, 6, 7}};
    for (const auto& s : series)
        for (const Shape& g : shapes) {
            int last = 0;
            for (const auto& sz : s) {
                int c = layout_for(sz[0], sz[1], g.nsq, g.np, g.hand).cell_w;
                EXPECT_GE(c, last) << sz[0] << "x" << sz[1] << " board " << g.nsq << " players " << g.np;
                last = c;
            }
        }
}

// A name and the total under it stay inside their row, clear of the next
// player's name: where the rows are too close for the window's fonts, the
// names and totals take the largest smaller set that fits (the smallest
// set has none smaller: 640x480 with many players keeps it).
TEST(LayoutFor, TotalsKeepClearOfTheNextName)
{
    init_headless();
    auto two_lines = [](int set) {  // a name, and its total three quarters of a line under it
        int h = text_height(font_of_set(set, FONT_BOLD));
        return h * 3 / 4 + h;
    };
    int smaller = 0;
    for (const auto& sz : sizes)
        for (int nsq = 4; nsq <= 12; nsq++)
            for (int np = 2; np <= 6; np++)
                for (int hand = 3; hand <= 7; hand++) {
                    screen_layout l = layout_for(sz[0], sz[1], nsq, np, hand);
                    std::string at = std::to_string(sz[0]) + "x" + std::to_string(sz[1]) + " board " +
                                     std::to_string(nsq) + " players " + std::to_string(np) +
                                     " hand " + std::to_string(hand);
                    int set = l.name_font_set;
                    ASSERT_GE(set, 0) << at;
                    ASSERT_LE(set, l.font_set) << at;
                    int total_bottom = l.line_h + text_height(font_of_set(set, FONT_BOLD));
                    if (set > 0) {
                        EXPECT_LE(total_bottom, l.cell_h) << at;
                    }
                    EXPECT_EQ(total_bottom, two_lines(set)) << at;
                    if (set < l.font_set) {
                        EXPECT_GT(two_lines(set + 1), l.cell_h) << "a larger set fits at " << at;
                        smaller++;
                    }
                    if (HasFailure()) return;
                }
    EXPECT_GT(smaller, 0);
    // As seen: six hands of 7 at 1280x1024 beside a 12-square board. The
    // shapes the end-to-end tests measure at 1920x1080 keep the window's fonts.
    screen_layout seen = layout_for(1280, 1024, 12, 6, 7);
    EXPECT_LT(seen.name_font_set, seen.font_set);
    EXPECT_LE(seen.line_h + text_height(font_of_set(seen.name_font_set, FONT_BOLD)), seen.cell_h);
    for (int np : {2, 6}) {
        screen_layout l = layout_for(1920, 1080, np == 2 ? 6 : 12, np, np == 2 ? 3 : 7);
        EXPECT_EQ(l.name_font_set, l.font_set) << np << " players";
    }
}

TEST(LayoutFor, RowsFollowOneAnotherAtTheCellPitch)
{
    screen_layout l = layout_for(640, 480, 12, 6, 6);
    for (int seat = 1; seat <= 6; seat++) EXPECT_EQ(hand_row_top(l, seat), l.hand_top + (seat - 1) * 22);
}

// The frame's record is that of the back buffer and the game as they
// stand, whatever was drawn before; it sets the fonts in use.
TEST(FrameLayout, FollowsTheScreenAndTheGame)
{
    struct Step {
        int w, h, nsq, np;
    } steps[] = {{640, 480, 6, 2}, {1920, 1080, 12, 6}, {800, 600, 10, 6}, {640, 480, 6, 2}};
    for (const Step& s : steps) {
        FakeScreen fs(s.w, s.h);
        reset_game(s.nsq, s.np);
        screen_layout want = layout_for(s.w, s.h, s.nsq, s.np, piecesowned);
        const screen_layout& l = frame_layout();
        EXPECT_EQ(l.cell_w, want.cell_w) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.hand_top, want.hand_top) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.log_x, want.log_x) << s.w << " board " << s.nsq;
        EXPECT_EQ(l.board_side, s.nsq);
        EXPECT_EQ(l.seats, s.np);
        EXPECT_EQ(font_set, want.font_set);
        EXPECT_EQ(&frame_layout(), &l) << "one record for the whole frame";
    }
    reset_game(6, 2);
    frame_layout();
}

}  // namespace

// ---------------------------------------------------------------------------
// The window sizes offered.

#include "screen_sizes.h"

namespace {

TEST(ScreenSizes, UsualSizesUpToTheDesktopWithTheSizeInUse)
{
    char entries[400];
    screen_size_list l = usual_sizes_upto(1920, 1080, 1920, 1080);
    screen_size_entries(l, entries, sizeof entries);
    EXPECT_STREQ(entries,
                 "640x480;800x600;1024x768;1280x720;1280x800;1280x1024;1366x768;1440x900;1600x900;1680x1050;"
                 "1920x1080");
    EXPECT_EQ(screen_size_index(l, 1920, 1080), l.n - 1) << "the size in use is chosen";
    // A size in use that is no usual one takes its place in the list.
    l = usual_sizes_upto(1920, 1080, 1000, 700);
    EXPECT_EQ(screen_size_index(l, 1000, 700), 2);
    EXPECT_EQ(screen_size_index(l, 1024, 768), 3);
    // A small desktop still offers 640x480; an unknown one everything.
    l = usual_sizes_upto(600, 400, 640, 480);
    EXPECT_EQ(l.n, 1);
    l = usual_sizes_upto(0, 0, 640, 480);
    EXPECT_EQ(screen_size_index(l, 3840, 2160), l.n - 1);
}

TEST(ScreenSizes, FirstStartFitsTheDesktop)
{
    struct Case {
        int dw, dh, wm;
        int w, h, windowed;
    } cases[] = {
        {1920, 1080, 1, 1600, 900, 1},  // room for the frame and the panels
        {1920, 1200, 1, 1680, 1050, 1},
        {3840, 2160, 1, 2560, 1600, 1},
        {1366, 768, 1, 800, 600, 1},
        {1920, 1080, 0, 1920, 1080, 0},  // no window manager: the whole screen
        {0, 0, 1, 640, 480, 1},          // desktop unknown
        {600, 400, 0, 640, 480, 1},
    };
    for (const Case& c : cases) {
        int w, h, windowed;
        first_start_mode(c.dw, c.dh, c.wm, w, h, windowed);
        EXPECT_EQ(w, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(h, c.h) << c.dw << "x" << c.dh;
        EXPECT_EQ(windowed, c.windowed) << c.dw << "x" << c.dh;
    }
}

}  // namespace
