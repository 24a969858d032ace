// Frames drawn piecewise: the game screen that draw_game_screen keeps up to
// date, drawing only what changed, is at every frame the one a full drawing
// of the same game makes; and what is not due is not drawn.
#include <gtest/gtest.h>

#include <string.h>

#include <utility>
#include <vector>

#include "anim.h"
#include "board_coords.h"
#include "draw.h"
#include "draw_fixture.h"
#include "frame.h"
#include "help.h"
#include "keyboard_play.h"
#include "layout.h"
#include "marks.h"
#include "preview.h"
#include "qfe.h"
#include "rules_fixture.h"

namespace {

// Look l shows the resting animation of type t from now on, silent.
void rests(spot_look* l, int t)
{
    apply_look(*l, look_cue{lp_square, 0, 0, loop_path_of(t), 1, -1, 0, 0}, ms_count);
}

// Everything a frame shows, twice over: one game drawn frame by frame by
// draw_game_screen into the back buffer, its twin drawn whole every frame
// (board, hand rows, log) into a bitmap of its own. Both are game values,
// the game by turns.
struct Twins : ::testing::Test {
    FakeScreen fs;
    BITMAP* piecewise = nullptr;
    BITMAP* whole = nullptr;
    game_state games[2];
    looks_grid twin_looks[2];  // how each game's squares and cards look
    void (*saved_look)(const look_cue&) = game_ui.show.look;

    void SetUp() override
    {
        ai_test = 0;
        game_ui.show.look = take_look;
        ms_count = 1000;
        reset_game(6, 2);
        piecewise = buffer;
        whole = create_bitmap(buffer->w, buffer->h);
        blit(buffer, whole, 0, 0, 0, 0, buffer->w, buffer->h);

        GAMELOG* l = new GAMELOG();
        for (int i = 0; i < 40; i++) {
            char line[40];
            snprintf(line, sizeof line, "line %d of the log", i);
            l->add(line);
        }
        new_game_board();
        the_game.board = BOARD(0);
        the_game.log = *l;
        delete l;
        // Animated squares everywhere, the last column and row included, with
        // paths of different lengths that go out of step.
        const ptyp kinds[] = {wind, fire, water, wood, ltning, anti, rock, none};
        for (int x = 0; x < 6; x++)
            for (int y = 0; y < 6; y++)
                if ((x + 2 * y) % 3 != 0) {
                    ms_count = 1000 + 10 * (x * 6 + y);
                    ptyp t = kinds[(x + y) % 8];
                    gameboard->set_spot(x, y, card(t, 1 + (x + y) % 3 % 2, 1 + x % 2));
                    rests(square_look(x, y), t);
                } else {
                    rests(square_look(x, y), none);
                }
        ms_count = 1000;
        const ptyp hands[3][3] = {
            {none, none, none}, {cross, fire, skip}, {reverse, wind, schange}};
        for (int i = 1; i <= 2; i++) {
            snprintf(player[i].name, sizeof player[i].name, "Player %d", i);
            for (int c = 0; c < 3; c++) {
                player[i].got[c] = card(hands[i][c], i);
                rests(card_look(i, c), hands[i][c]);
            }
        }
        games[0] = the_game;
        games[1] = the_game;
        twin_looks[0] = twin_looks[1] = shown_looks;
        free_game();
    }

    void TearDown() override
    {
        buffer = piecewise;
        free_game();
        destroy_bitmap(whole);
        reset_game(6, 2);
        ms_count = 0;
        marks_clear(marks);
        game_ui.show.look = saved_look;
    }

    void enter(int k)
    {
        game_restore(games[k]);
        shown_looks = twin_looks[k];
        buffer = k == 0 ? piecewise : whole;
    }

    void leave(int k)
    {
        games[k] = the_game;
        twin_looks[k] = shown_looks;
        buffer = piecewise;
    }

    // Does the same to both games.
    template <class F>
    void both(F f)
    {
        for (int k = 0; k < 2; k++) {
            enter(k);
            f();
            leave(k);
        }
    }

    // One frame at time t for both games.
    void frame(int t)
    {
        ms_count = t;
        enter(0);
        draw_game_screen();
        frame_done();
        leave(0);
        enter(1);
        draw_board(*gameboard);
        draw_board_coords();
        draw_board_marks();
        draw_preview_board();
        drawplayershand();
        draw_play_cursor();
        draw_log(*gamelog);
        draw_card_tooltip();
        leave(1);
    }

    // First row where the two pictures differ, -1 when they are the same.
    int first_difference()
    {
        for (int y = 0; y < piecewise->h; y++)
            if (memcmp(piecewise->line[y], whole->line[y], piecewise->w * 4) != 0) return y;
        return -1;
    }
};

TEST_F(Twins, EveryFrameIsTheFullDrawing)
{
    for (int t = 1000; t <= 6000; t += 10) {
        // The game goes on now and then: moves with their reactions and
        // sounds, the choice, the turn, the direction, the log.
        if (t == 2000) {
            both([] { gameboard->put_spot(card(fire, 1), 0, 0); });
            // What the move did blinks and floats for a while (shared by both).
            marks_clear(marks);
            marks.last_x = marks.last_y = 0;
            marks.changed[0][0] = marks.changed[1][0] = 1;
            marks.nchanged = 2;
            marks.squares_since = marks.delta_since = t;
            marks.delta[1] = 4;
            marks.delta[2] = -3;
        }
        if (t == 2500) both([] { choice = 2; });
        if (t == 3000) both([] { gameboard->put_spot(card(water, 2), 3, 0); });
        if (t == 3300) both([] { cplayer = 2; playdir = -1; });
        if (t == 3600) both([] { gamelog->add("a new line"); });
        if (t == 4000) both([] {
            player[2].got[1] = card(ltning, 2);
            rests(card_look(2, 1), ltning);
            player[1].otr = 17;
        });
        frame(t);
        ASSERT_EQ(first_difference(), -1) << "at time " << t;
    }
}

TEST_F(Twins, NothingDueNothingDrawnAndAskedForAreasComeBack)
{
    frame(1000);
    ASSERT_EQ(first_difference(), -1);
    // A rock never moves on: once it is drawn, nothing is due there, and
    // whatever lies in the back buffer there stays.
    both([&] {
        gameboard->set_spot(0, 1, card(rock, 1));
        rests(square_look(0, 1), rock);
    });
    frame(1010);  // the key changed: everything drawn once
    ASSERT_EQ(first_difference(), -1);

    const int x = 20, y = 20 + 46;  // square (0, 1)
    int stain = makecol(1, 2, 3);
    rectfill(piecewise, x + 2, y + 2, x + 30, y + 30, stain);
    frame(1020);
    EXPECT_EQ(getpixel(piecewise, x + 10, y + 10), stain)
        << "a square with nothing due is left alone";

    // Asking for the area back draws it again in the next frame.
    frame_redraw_area(x, y, 47, 47);
    frame(1030);
    EXPECT_EQ(first_difference(), -1);

    // A redraw asked for later comes at its time, not before.
    rectfill(piecewise, x + 2, y + 2, x + 30, y + 30, stain);
    frame_redraw_at(1060);
    frame(1040);
    frame(1050);
    EXPECT_EQ(getpixel(piecewise, x + 10, y + 10), stain);
    frame(1060);
    EXPECT_EQ(first_difference(), -1);

    // And frame_redraw draws everything in the next frame.
    rectfill(piecewise, 300, 300, 310, 310, stain);
    rectfill(piecewise, x + 2, y + 2, x + 30, y + 30, stain);
    frame_redraw();
    frame(1070);
    EXPECT_EQ(getpixel(piecewise, x + 10, y + 10), getpixel(whole, x + 10, y + 10));
}

TEST_F(Twins, AStepIsDrawnOnlyWhereItsPicturesDifferAndOnlyOnce)
{
    frame(1000);
    ASSERT_EQ(first_difference(), -1);
    // Every square and card: where it is, and a pixel of its picture that no
    // step of these pictures (a dot in the middle each) changes, stained.
    const screen_layout& l = frame_layout();
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < 6; x++)
        for (int y = 0; y < 6; y++) cells.push_back({l.board_left + x * l.cell_w, l.board_top + y * l.cell_h});
    for (int i = 1; i <= 2; i++)
        for (int c = 0; c < 3; c++) cells.push_back({l.hand_left + c * l.cell_w, hand_row_top(l, i)});
    int stain = makecol(1, 2, 3);
    for (auto& c : cells) putpixel(piecewise, c.first + l.pic_w, c.second + 6, stain);

    int wiped = 0, wrong = 0;
    for (int t = 1010; t <= 3000; t += 10) {
        frame(t);
        for (auto& c : cells) {
            wiped += getpixel(piecewise, c.first + l.pic_w, c.second + 6) != stain;
            int mx = c.first + 3 + l.pic_w / 2, my = c.second + 3 + l.pic_h / 2;
            wrong += getpixel(piecewise, mx, my) != getpixel(whole, mx, my);
        }
    }
    EXPECT_EQ(wrong, 0) << "every step is shown";
    EXPECT_EQ(wiped, 0) << "a step draws its picture's change, nothing more, and once";
}

// A game screen of one grey field with, while `pulsing`, a square whose red
// follows the clock, asking for its area again; or, while `blinking`, a
// square that asks for everything again.
int pulsing = 0, blinking = 0;

void pulse_screen()
{
    rectfill(buffer, 0, 0, buffer->w, buffer->h, makecol(80, 80, 80));
    if (pulsing) {
        rectfill(buffer, 10, 10, 19, 19, makecol(ms_count / 10 % 256, 0, 0));
        frame_redraw_area(10, 10, 10, 10);
    }
    if (blinking) {
        rectfill(buffer, 30, 10, 39, 19, makecol(0, 0, ms_count / 10 % 256));
        frame_redraw();
    }
}

TEST(FrameDraw, TimeBasedDrawingComesAgainInTheNextFrameUntilItStops)
{
    FakeScreen fs;
    const uint64_t key = 0x5eed;
    int grey = makecol(80, 80, 80), stain = makecol(1, 2, 3);
    pulsing = 1;
    ms_count = 100;
    frame_redraw();
    frame_draw(key, nullptr, pulse_screen);
    putpixel(buffer, 50, 50, stain);
    for (int t = 110; t <= 130; t += 10) {
        ms_count = t;
        frame_draw(key, nullptr, pulse_screen);
        EXPECT_EQ(getpixel(buffer, 15, 15), makecol(t / 10, 0, 0)) << "the pulse at " << t;
        EXPECT_EQ(getpixel(buffer, 50, 50), stain) << "only the pulse's area is drawn";
    }
    pulsing = 0;
    ms_count = 140;
    frame_draw(key, nullptr, pulse_screen);
    EXPECT_EQ(getpixel(buffer, 15, 15), grey) << "the frame after it stops takes it away";
    putpixel(buffer, 15, 15, stain);
    ms_count = 150;
    frame_draw(key, nullptr, pulse_screen);
    EXPECT_EQ(getpixel(buffer, 15, 15), stain) << "and then nothing is drawn";

    blinking = 1;
    frame_redraw();
    for (int t = 160; t <= 180; t += 10) {
        ms_count = t;
        frame_draw(key, nullptr, pulse_screen);
        EXPECT_EQ(getpixel(buffer, 35, 15), makecol(0, 0, t / 10)) << "the blink at " << t;
        EXPECT_EQ(getpixel(buffer, 50, 50), grey) << "everything is drawn";
        putpixel(buffer, 50, 50, stain);
    }
    blinking = 0;
    ms_count = 190;
    frame_draw(key, nullptr, pulse_screen);
    EXPECT_EQ(getpixel(buffer, 35, 15), grey);
    putpixel(buffer, 35, 15, stain);
    ms_count = 200;
    frame_draw(key, nullptr, pulse_screen);
    EXPECT_EQ(getpixel(buffer, 35, 15), stain);
    ms_count = 0;
}

// A game screen of one colour.
int paint_colour = 0;
void paint()
{
    rectfill(buffer, 0, 0, buffer->w - 1, buffer->h - 1, paint_colour);
}

// What is due in the frames that paint: one area.
void paint_due(frame_plan& plan)
{
    frame_plan_add(plan, 70, 20, 40, 30);
}

// Pixels of a and b that differ inside (x, y, w, h).
int differing(BITMAP* a, BITMAP* b, int x = 0, int y = 0, int w = -1, int h = -1)
{
    if (w < 0) w = a->w, h = a->h;
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) n += getpixel(a, i, j) != getpixel(b, i, j);
    return n;
}

// The frame step brings the screen to what the back buffer shows wherever
// a change lies among its tiles (a window of whole tiles or not), and leaves
// alone what nobody said had changed.
TEST(FrameShow, TheScreenFollowsTheBackBufferWhereverItChanged)
{
    struct Area {
        int x, y, w, h;
    };
    struct Case {
        const char* what;
        int n;
        Area a[3];
    };
    const Case cases[] = {
        {"a pixel at a tile's last corner", 1, {{31, 15, 1, 1}}},
        {"a pixel at a tile's first corner", 1, {{32, 16, 1, 1}}},
        {"the window's last column and row", 1, {{202, 100, 1, 1}}},
        {"the window's first column and row", 1, {{0, 0, 1, 1}}},
        {"a block across tiles", 1, {{20, 10, 70, 40}}},
        {"two spots far apart on one row", 2, {{3, 40, 2, 1}, {190, 40, 3, 1}}},
        {"three spots in one band on different rows", 3, {{5, 33, 1, 1}, {100, 40, 1, 1}, {198, 47, 1, 1}}},
        {"a whole band", 1, {{0, 48, 203, 16}}},
    };
    FakeScreen fs(203, 101);  // neither way whole tiles
    BITMAP* shown_on = create_bitmap(203, 101);
    clear_to_color(shown_on, makecol(200, 0, 200));
    screen = shown_on;
    ms_count = 5000;
    frame_reset();
    frame_show();
    ASSERT_EQ(differing(screen, buffer), 0) << "the first frame shows everything";

    int colour = 1;
    for (const Case& c : cases) {
        for (int i = 0; i < c.n; i++) {
            const Area& a = c.a[i];
            rectfill(buffer, a.x, a.y, a.x + a.w - 1, a.y + a.h - 1, makecol(colour * 37 % 256, colour, 99));
            colour++;
            frame_changed(a.x, a.y, a.w, a.h);
        }
        ms_count += 10;
        frame_show();
        EXPECT_EQ(differing(screen, buffer), 0) << c.what;
    }

    // Drawn behind the frame step's back: not shown until said.
    putpixel(buffer, 150, 70, makecol(1, 250, 1));
    ms_count += 10;
    frame_show();
    EXPECT_EQ(differing(screen, buffer), 1) << "a change nobody told of is not looked for";
    frame_changed(140, 60, 20, 20);
    ms_count += 10;
    frame_show();
    EXPECT_EQ(differing(screen, buffer), 0) << "once told of, it is shown";

    // An area drawn anew by a frame goes to the screen as it is; when it
    // then goes back to what it was before, the screen follows again.
    auto painted_frame = [](uint64_t key, void (*due)(frame_plan&)) {
        ms_count += 10;
        frame_draw(key, due, paint);
        frame_show();
        frame_done();
    };
    paint_colour = makecol(10, 200, 10);
    painted_frame(0xa11, nullptr);
    EXPECT_EQ(differing(screen, buffer), 0) << "everything painted";
    paint_colour = makecol(200, 10, 10);
    painted_frame(0xa11, paint_due);
    EXPECT_EQ(differing(screen, buffer), 0) << "an area drawn anew";
    EXPECT_EQ(getpixel(screen, 80, 30), paint_colour);
    rectfill(buffer, 70, 20, 109, 49, makecol(10, 200, 10));
    frame_changed(70, 20, 40, 30);
    ms_count += 10;
    frame_show();
    EXPECT_EQ(differing(screen, buffer), 0) << "the same area back as it was before";

    screen = nullptr;
    destroy_bitmap(shown_on);
    frame_reset();
    ms_count = 0;
}

TEST(SpotDue, DueExactlyWhenPlayingWouldFireOrMove)
{
    struct Case {
        const char* what;
        const aspath* path;
        int start;
        int cue_at;  // 0: no cue
        int now;
    };
    const Case cases[] = {
        {"a step held its time", ani_fire_loop, 1000, 0, 1250},
        {"a step past its time", ani_fire_loop, 1000, 0, 1260},
        {"a step held for ever", ani_rock_loop, 1000, 0, 99000},
        {"no path at all", nullptr, 1000, 0, 5000},
        {"a cue not yet due", ani_rock_loop, 1000, 1300, 1290},
        {"a cue due", ani_rock_loop, 1000, 1300, 1300},
        {"a cue and a step both due", ani_wind_loop, 1000, 1100, 1200},
    };
    for (const Case& c : cases) {
        spot_look s = {};
        s.frame = c.path;
        s.time_chk = c.start;
        s.sound_time_chk = c.cue_at;
        s.do_sound = 3;
        int due = spot_due(&s, c.now);
        spot_play r = play_spot(&s, c.now);
        EXPECT_EQ(due, r.fired || r.moved) << c.what;
        EXPECT_EQ(spot_due(&s, c.now), 0) << c.what << ": nothing is due right after playing";
    }
}

}  // namespace
