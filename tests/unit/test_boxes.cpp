// The boxes drawn over the game screen: the yes/no box and the results
// panel, at the window's scale, their text kept inside them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include "draw_fixture.h"
#include "fonts.h"
#include "frame.h"
#include "layout.h"
#include "results_panel.h"
#include "yesno_box.h"

namespace {

const int box_sizes[][2] = {{640, 480}, {800, 600}, {1280, 1024}, {1920, 1080}, {3840, 2160}};

// Pixels of the buffer other than the background outside (x, y, w, h).
int drawn_outside(FakeScreen& fs, int x, int y, int w, int h)
{
    int n = 0;
    for (int py = 0; py < buffer->h; py++)
        for (int px = 0; px < buffer->w; px++) {
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            if (fs.px(px, py) != fs.bg) n++;
        }
    return n;
}

TEST(YesNoBox, ClicksAnswerOnTheButtonsAtEverySize)
{
    // At 640x480 the box is centred on (320, 240), its buttons from
    // x 240 to 400 and y 260 to 275; larger windows scale it.
    struct { int w, h, scale2; } windows[] = {{640, 480, 2}, {1920, 1080, 4}, {3840, 2160, 8}};
    for (auto& win : windows) {
        screen_layout l = layout_for(win.w, win.h, 6, 2, 3);
        ASSERT_EQ(l.ui2, win.scale2) << win.w;
        yesno_box b = yesno_box_for(l, 100);
        int cx = win.w / 2, cy = win.h / 2, s = win.scale2;
        auto at = [&](int dx, int dy) { return yesno_answer_at(b, cx + dx * s / 2, cy + dy * s / 2); };
        SCOPED_TRACE(win.w);
        EXPECT_EQ(at(-80, 20), 1);   // yes: its corner, its middle
        EXPECT_EQ(at(-42, 27), 1);
        EXPECT_EQ(at(0, 27), 0);     // from the middle on: no
        EXPECT_EQ(at(42, 27), 0);
        EXPECT_EQ(at(80, 35), 0);
        EXPECT_EQ(at(-82, 27), -1);  // beside the row, above it, below it, the question
        EXPECT_EQ(at(82, 27), -1);
        EXPECT_EQ(at(-42, 18), -1);
        EXPECT_EQ(at(-42, 37), -1);
        EXPECT_EQ(at(0, -40), -1);
    }
    // The click tests of the smallest box are the game's of old, pixel for
    // pixel.
    screen_layout l = layout_for(640, 480, 6, 2, 3);
    yesno_box b = yesno_box_for(l, 100);
    EXPECT_EQ(yesno_answer_at(b, 240, 260), 1);
    EXPECT_EQ(yesno_answer_at(b, 319, 275), 1);
    EXPECT_EQ(yesno_answer_at(b, 320, 275), 0);
    EXPECT_EQ(yesno_answer_at(b, 400, 260), 0);
    EXPECT_EQ(yesno_answer_at(b, 401, 260), -1);
    EXPECT_EQ(yesno_answer_at(b, 320, 276), -1);
}

TEST(YesNoBox, EveryQuestionStaysInsideItsBoxAndTheBoxInsideTheWindow)
{
    const char* questions[] = {
        "no",
        "are you shure you want to quit?",
        "does every player agree to take it back?",
        "resume the last game?",
        "a question far too long for any box: it goes on and on and on and on and on and on "
        "and on and on and on and on and on and on and on and on and on and on and on?",
    };
    for (auto& size : box_sizes) {
        FakeScreen fs(size[0], size[1]);
        const screen_layout& l = frame_layout();
        for (const char* q : questions) {
            SCOPED_TRACE(std::to_string(size[0]) + " " + q);
            clear_to_color(buffer, fs.bg);
            yesno_box b = yesno_box_for(l, text_length(font_bold, q));
            draw_yesno_box(b, q, 1);
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.w + b.shadow, size[0]);
            EXPECT_LE(b.y + b.h + b.shadow, size[1]);
            EXPECT_EQ(drawn_outside(fs, b.x, b.y, b.w + b.shadow, b.h + b.shadow), 0);
            // The question's white letters lie inside the box's white
            // outline, clear of it.
            int in = ui_px(l, 2);
            int outside = 0;
            for (int y = b.y + in + 1; y < b.y + b.title_h; y++)
                for (int x = b.x; x <= b.x + in + 1; x++)
                    outside += fs.px(x, y) == White && x != b.x + in;
            EXPECT_EQ(outside, 0);
            EXPECT_GT(fs.count(White, b.x, b.y, b.x + b.w, b.y + b.title_h), 20) << "no question";
            // The box grows with the window.
            EXPECT_GE(b.h, 100 * l.ui2 / 2);
        }
    }
}

TEST(ResultsPanel, ALongWinnersNameAndEveryRowStayInsideThePanel)
{
    numplayers = 6;
    for (int c = 1; c <= 6; c++) {
        snprintf(player[c].name, sizeof player[c].name, "Player number %i", c);
        player[c].p = 10 * c;
        player[c].otr = -c;
    }
    snprintf(player[4].name, sizeof player[4].name, "%s", "MAXIMILIAN WOLFGANG MAYER");
    player[4].p = 90;
    char headline[80];
    snprintf(headline, sizeof headline, "%s wins!", player[4].name);
    int last_w = 0;
    for (auto& size : box_sizes) {
        FakeScreen fs(size[0], size[1]);
        const screen_layout& l = frame_layout();
        SCOPED_TRACE(size[0]);
        // From 1280x1024 on, the headline in the window's font is wider
        // than a panel of the smallest window's size.
        if (size[0] >= 1280) {
            ASSERT_GT(text_length(font_bold, headline), 340);
        }
        results_panel p = results_panel_for(l, text_length(font_bold, headline));
        results_add_players(p, l);
        EXPECT_EQ(p.nrows, 7);
        draw_results_panel(p, headline);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + p.w, size[0]);
        EXPECT_LE(p.y + p.h, size[1]);
        EXPECT_EQ(drawn_outside(fs, p.x, p.y, p.w, p.h), 0);
        // The headline fits whole where the window is wide enough for it.
        if (text_length(font_bold, headline) + ui_px(l, 16) <= size[0] - 2 * l.margin) {
            EXPECT_GE(p.text_w, text_length(font_bold, headline));
        }
        // The winner's row on its plate, in his colour.
        EXPECT_GT(fs.count(playerc[4], p.x, p.y + p.first_row_y + p.row_h,
                           p.x + p.w, p.y + p.first_row_y + 2 * p.row_h), 10);
        // Every row above the closing line.
        EXPECT_LE(p.first_row_y + p.nrows * p.row_h, p.foot_y);
        EXPECT_GE(p.w, last_w);
        last_w = p.w;
        if (size[0] == 1920) {
            EXPECT_GE(p.row_h, 2 * 18);
        }
    }
}

TEST(ResultsPanel, MoreRowsGrowThePanelAndStayInTheWindow)
{
    FakeScreen fs(640, 480);
    const screen_layout& l = frame_layout();
    numplayers = 2;
    results_panel p = results_panel_for(l, 50);
    results_add_players(p, l);
    int h = p.h;
    EXPECT_EQ(h, 78 + 18 * 2);  // as it always was at 640x480
    results_row line = {rr_line, 0, 0, "a line below the players", White};
    results_add_row(p, l, line);
    EXPECT_EQ(p.h, h + p.row_h);
    for (int i = 0; i < RESULTS_MAX_ROWS + 4; i++) results_add_row(p, l, line);
    EXPECT_EQ(p.nrows, RESULTS_MAX_ROWS);
    EXPECT_LE(p.y + p.h, 480);
    EXPECT_GE(p.y, 0);
    draw_results_panel(p, "title");
    EXPECT_EQ(drawn_outside(fs, p.x, p.y, p.w, p.h), 0);
}

}  // namespace
