// Drawing squares, the board, the hand rows, the status line and the game
// log into a memory back buffer; and the scale rule of the pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "anim.h"
#include "draw.h"
#include "draw_fixture.h"
#include "screen_front.h"
#include "graphics.h"
#include "layout.h"
#include "marks.h"
#include "player_look.h"
#include "preview.h"
#include "qfe.h"
#include "rules_fixture.h"

namespace {

// A card and how it looks: no sound cue, its animation path started now.
struct shown_card {
    spot s;
    spot_look look;
};
shown_card card_of(ptyp t, int w, int m, const aspath* p)
{
    shown_card c = {card(t, w, m), {}};
    apply_look(c.look, look_cue{lp_square, 0, 0, p, 1, -1, 0, 0}, ms_count);
    return c;
}

// Card c of player who's hand, looking as it should.
void deal(int who, int slot, const shown_card& c)
{
    player[who].got[slot] = c.s;
    *card_look(who, slot) = c.look;
}

// Compares two bitmaps of the same size pixel by pixel.
bool same_pixels(BITMAP* a, BITMAP* b)
{
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

TEST(DrawSpot, EmptySquareOfNobodyIsDarkGrayWithEmptyPictureAndBlackOutlineOnly)
{
    FakeScreen fs;
    shown_card s = card_of(none, 0, 1, start_path_of(none));
    const int x = 100, y = 60;
    draw_spot(&s.s, &s.look, x, y);
    // Frame, and the picture's transparent pixels, show DarkGray.
    EXPECT_EQ(rgb_of(fs.px(x, y)), rgb_of(DarkGray));
    EXPECT_EQ(rgb_of(fs.px(x + 46, y + 46)), rgb_of(DarkGray)) << "fill reaches one past the pitch";
    EXPECT_EQ(rgb_of(fs.px(x + 10, y + 30)), rgb_of(DarkGray));
    EXPECT_EQ(fs.px(x + 47, y + 20), fs.bg) << "nothing right of the fill";
    EXPECT_EQ(fs.px(x + 23, y + 23), marker_colour(5)) << "the empty-square picture";
    for (int k = 3; k <= 43; k += 8) {
        EXPECT_EQ(fs.px(x + 3, y + k), Black);
        EXPECT_EQ(fs.px(x + 43, y + k), Black);
        EXPECT_EQ(fs.px(x + k, y + 3), Black);
        EXPECT_EQ(fs.px(x + k, y + 43), Black);
    }
    // No labels: inside the outline only DarkGray and the marker.
    int other = 0;
    for (int yy = y + 4; yy < y + 43; yy++)
        for (int xx = x + 4; xx < x + 43; xx++) {
            int c = fs.px(xx, yy);
            if (c != DarkGray && c != marker_colour(5)) other++;
        }
    EXPECT_EQ(other, 0);
}

TEST(DrawSpot, OwnedWoodWithMultiplierShowsFillPictureOutlineAndBothLabelsOnTop)
{
    FakeScreen fs;
    // An opaque wood picture, so the outline and labels must be drawn after it.
    const int pic = makecol(90, 60, 30);
    clear_to_color(fs.pic(82), pic);
    shown_card s = card_of(wood, 2, 3, ani_wood_loop);
    const int x = 200, y = 100, own = playerc[2];
    SetTextJustify(1, 1);
    draw_spot(&s.s, &s.look, x, y);

    EXPECT_EQ(rgb_of(fs.px(x + 1, y + 1)), rgb_of(Green)) << "cell colour of wood";
    EXPECT_EQ(rgb_of(fs.px(x + 45, y + 45)), rgb_of(Green));
    EXPECT_EQ(fs.px(x + 20, y + 25), pic) << "the wood picture";
    EXPECT_EQ(rgb_of(fs.px(x + 3, y + 25)), rgb_of(own)) << "outline over the picture";
    EXPECT_EQ(rgb_of(fs.px(x + 43, y + 25)), rgb_of(own));
    EXPECT_EQ(rgb_of(fs.px(x + 25, y + 3)), rgb_of(own));
    EXPECT_EQ(rgb_of(fs.px(x + 25, y + 43)), rgb_of(own));

    // "x3": right end at x + pw - 1, top at y + ph - 1 - 14; "3" from (x+6, y+6).
    int wx3 = text_length(font_bold, "x3"), w3 = text_length(font_bold, "3");
    int in_x3 = fs.count(own, x + 41 - wx3, y + 28, x + 41, y + 42);
    int in_3 = fs.count(own, x + 5, y + 5, x + 5 + w3, y + 21);
    EXPECT_GT(in_x3, 5) << "multiplier label at the bottom right";
    EXPECT_GT(in_3, 5) << "points label at the top left";
    // Inside the outline: the owner's second frame and his sign in the
    // lower left corner, and the labels, exactly font_bold text at those
    // places, each ringed with black.
    BITMAP* want = create_bitmap(46, 46);
    clear_to_color(want, pic);
    rect(want, 4, 4, 42, 42, own);
    int sz = owner_sign_size(40, 40);
    draw_player_sign(want, 2, 5 + sz / 2, 41 - sz / 2, sz, own, Black);
    // Each label ringed with black, one pixel thick.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            textout_right_ex(want, font_bold, "x3", 39 + dx, 39 - 14 + dy, Black, -1);
            textout_ex(want, font_bold, "3", 6 + dx, 6 + dy, Black, -1);
        }
    textout_right_ex(want, font_bold, "x3", 39, 39 - 14, own, -1);
    textout_ex(want, font_bold, "3", 6, 6, own, -1);
    for (int yy = 4; yy < 43; yy++)
        for (int xx = 4; xx < 43; xx++)
            ASSERT_EQ(rgb_of(getpixel(want, xx, yy)), rgb_of(fs.px(x + xx, y + yy)))
                << "at " << xx << "," << yy;
    destroy_bitmap(want);

    EXPECT_EQ(global_textjustify, 0);
    EXPECT_EQ(global_vtextjustify, 0);
    EXPECT_EQ(global_fscolor, Green);
    EXPECT_EQ(global_color, own);
}

TEST(DrawSpot, LabelsFollowPointsAndMultiplier)
{
    FakeScreen fs;
    struct Case {
        ptyp t;
        int m;
        bool points, mult;
    } cases[] = {
        {ltning, 1, false, false},  // worth nothing
        {anti, 1, false, false},
        {fire, 1, true, false},
        {water, 2, true, true},
        {none, 3, false, false},  // an empty square never shows a multiplier
        {bonus, 1, true, false},
    };
    for (const Case& c : cases) {
        clear_to_color(buffer, fs.bg);
        shown_card s = card_of(c.t, 2, c.m, loop_path_of(c.t));
        draw_spot(&s.s, &s.look, 0, 0);
        // Clear of the owner's frame (4 from the edge) and sign (lower left).
        EXPECT_EQ(fs.count(playerc[2], 5, 5, 23, 22) > 0, c.points) << piecestr[c.t];
        EXPECT_EQ(fs.count(playerc[2], 23, 26, 42, 42) > 0, c.mult) << piecestr[c.t];
    }
}

TEST(DrawSpot, NullDrawsNothingAndASquareWithoutPictureShowsColourAndOutline)
{
    FakeScreen fs;
    BITMAP* before = create_bitmap(buffer->w, buffer->h);
    blit(buffer, before, 0, 0, 0, 0, buffer->w, buffer->h);
    draw_spot(nullptr, nullptr, 10, 10);
    EXPECT_TRUE(same_pixels(before, buffer));
    destroy_bitmap(before);

    shown_card s = card_of(rock, 3, 1, nullptr);
    draw_spot(&s.s, &s.look, 10, 10);
    EXPECT_EQ(rgb_of(fs.px(33, 33)), rgb_of(Brown));
    EXPECT_EQ(rgb_of(fs.px(13, 30)), rgb_of(playerc[3]));
}

TEST(DrawSpot, PlaysTheAnimationAsItDraws)
{
    FakeScreen fs;
    ms_count = 1000;
    shown_card s = card_of(fire, 1, 1, start_path_of(fire));
    draw_spot(&s.s, &s.look, 0, 0);
    EXPECT_EQ(fs.px(23, 23), marker_colour(19));
    ms_count = 1260;
    draw_spot(&s.s, &s.look, 0, 0);
    EXPECT_EQ(fs.px(23, 23), marker_colour(20)) << "drawn with the step that is now current";
    ms_count = 0;
}

TEST(BoardDraw, DrawsEverySquareInPlayAtItsCellAndTakesDueCues)
{
    FakeScreen fs;
    numsq = 4;
    ms_count = 2000;
    BOARD b(0);
    b.set_spot(2, 3, card(water, 2));
    apply_look(*square_look(2, 3), look_cue{lp_square, 2, 3, ani_water_loop, 1, 14, 0, 255}, 1990);
    b.set_spot(0, 1, card(fire, 1));
    apply_look(*square_look(0, 1), look_cue{lp_square, 0, 1, ani_fire_loop, 1, 5, 300, 32}, 2000);
    draw_board(b);

    // Cell (cx, cy) at (20 + 46 cx, 20 + 46 cy).
    EXPECT_EQ(rgb_of(fs.px(20 + 2 * 46 + 1, 20 + 3 * 46 + 1)), rgb_of(Blue));
    EXPECT_EQ(rgb_of(fs.px(20 + 0 * 46 + 1, 20 + 1 * 46 + 1)), rgb_of(Red));
    EXPECT_EQ(rgb_of(fs.px(20 + 3 * 46 + 1, 20 + 3 * 46 + 1)), rgb_of(DarkGray));
    EXPECT_EQ(fs.px(20 + 4 * 46 + 1, 20 + 1), fs.bg) << "no fifth column";
    EXPECT_EQ(fs.px(20 + 1, 20 + 4 * 46 + 1), fs.bg) << "no fifth row";

    EXPECT_EQ(square_look(2, 3)->sound_time_chk, 0) << "a due cue fires and is taken";
    EXPECT_EQ(square_look(0, 1)->sound_time_chk, 2300) << "a later cue waits";
    ms_count = 2300;
    draw_board(b);
    EXPECT_EQ(square_look(0, 1)->sound_time_chk, 0);
    ms_count = 0;
    numsq = 6;
}

struct HandRows : ::testing::Test {
    FakeScreen fs;
    void SetUp() override
    {
        ai_test = 0;
        reset_game(6, 2);
        cplayer = 2;
        choice = 1;
        const ptyp hands[3][3] = {{none, none, none}, {fire, water, wood}, {rock, ice, bonus}};
        for (int i = 1; i <= 2; i++) {
            snprintf(player[i].name, sizeof player[i].name, "Player %d", i);
            player[i].p = 10 * i;
            player[i].otr = -3;
            for (int c = 0; c < 3; c++) deal(i, c, card_of(hands[i][c], i, 1, loop_path_of(hands[i][c])));
        }
    }
    void TearDown() override { playdir = 1; }
};

TEST_F(HandRows, CarddropCentresTheRowsBelowTheBoard)
{
    EXPECT_EQ(layout_for(640, 480, 6, 2, 3).hand_top, 342);
    // A board that leaves an odd space: both halves truncate.
    EXPECT_EQ(layout_for(640, 480, 9, 6, 3).hand_top, (480 - 254) / 2 + 254 - 6 * 26 / 2);
    drawplayershand();
    EXPECT_EQ(frame_layout().hand_top, 342);
    // Cards: row 1 at y 342, row 2 at y 388, from x 90 with pitch 46.
    EXPECT_EQ(rgb_of(fs.px(90 + 1, 342 + 1)), rgb_of(Red));
    EXPECT_EQ(rgb_of(fs.px(90 + 46 + 30, 342 + 40)), rgb_of(Blue));
    EXPECT_EQ(rgb_of(fs.px(90 + 2 * 46 + 40, 388 + 30)), rgb_of(LightGreen)) << "bonus card";
    EXPECT_EQ(rgb_of(fs.px(90 + 1, 388 + 45)), rgb_of(Brown));
}

TEST_F(HandRows, NamesScoresStarAndArrow)
{
    drawplayershand();
    const int plate = makecol(name_plate_rgb.r, name_plate_rgb.g, name_plate_rgb.b);
    // Player 1 waits: his sign, name and "$    7" in his colour on a dark
    // plate across the name column.
    int sign = text_height(font_bold) - 4, tx = sign + 5;
    char shown[40];
    fit_text(font_bold, "Player 1", NAME_COLUMN_TEXT_W - tx - text_length(font_bold, ":"), shown,
             sizeof shown);
    std::string name = std::string(shown) + ":";
    BITMAP* want = create_bitmap(90, 46);
    clear_to_color(want, plate);
    draw_player_sign(want, 1, 2 + sign / 2, 1 + sign / 2, sign, playerc[1], Black);
    textout_ex(want, font_bold, name.c_str(), tx, 0, playerc[1], -1);
    textout_ex(want, font_bold, "$    7", tx, 12, playerc[1], -1);
    for (int yy = 0; yy < 46; yy++)
        for (int xx = 0; xx < 90; xx++)
            ASSERT_EQ(getpixel(want, xx, yy), fs.px(xx, 342 + yy)) << xx << "," << yy;
    destroy_bitmap(want);
    // Player 2 is to move: a solid band of his colour across the name
    // column, his name and score on it in black (and his sign, edged in
    // black).
    for (int yy = 388; yy < 434; yy++) ASSERT_EQ(rgb_of(fs.px(1, yy)), rgb_of(playerc[2])) << yy;
    EXPECT_EQ(fs.count(playerc[2], 0, 388, 90, 434) + fs.count(Black, 0, 388, 90, 434), 90 * 46)
        << "band and black only";
    EXPECT_GT(fs.count(Black, tx, 388, 90, 404), 20);

    // The star sits on the top left corner of the chosen card of the
    // current player, in his colour; its top reaches 4 above the row.
    int sx = 90 + 46, sy = 388;
    EXPECT_EQ(rgb_of(fs.px(sx, sy)), rgb_of(playerc[2]));
    EXPECT_EQ(rgb_of(fs.px(sx, sy - 3)), rgb_of(playerc[2]));
    EXPECT_EQ(rgb_of(fs.px(sx + 4, sy - 1)), rgb_of(playerc[2]));
    EXPECT_NE(fs.px(sx + 6, sy - 3), playerc[2]);
    EXPECT_EQ(global_fscolor, White);

    // Direction of play positive: the arrow is flipped top to bottom, at the
    // end of the current player's row, as high as a picture and centred on
    // the row.
    int ax = 90 + 3 * 46;
    EXPECT_EQ(rgb_of(fs.px(ax + 5, sy + 5)), rgb_of(Red));
    EXPECT_EQ(rgb_of(fs.px(ax + 5, sy + 30)), rgb_of(White));
    EXPECT_EQ(fs.px(ax + 5, 342 + 2), fs.bg) << "no arrow on the other row";
}

TEST_F(HandRows, ArrowFollowsTheSignOfTheDirectionOfPlay)
{
    struct Case {
        int dir;
        bool flipped;
    } cases[] = {{1, true}, {2, true}, {0, true}, {-1, false}, {-2, false}};
    int ax = 90 + 3 * 46, sy = 388;
    for (const Case& c : cases) {
        playdir = c.dir;
        drawplayershand();
        EXPECT_EQ(fs.px(ax + 5, sy + 5), c.flipped ? Red : White) << "playdir " << c.dir;
    }
}

TEST_F(HandRows, RestoresTheBackgroundAroundTheRowsAndDrawsNothingInTestMode)
{
    const int junk = makecol(1, 2, 3);
    rectfill(buffer, 0, 342, 89, 433, junk);       // name column
    rectfill(buffer, 74, 337, 74 + 137, 341, junk);  // strip above the rows
    rectfill(buffer, 228, 342, 259, 433, junk);    // arrow column
    drawplayershand();
    EXPECT_EQ(fs.count(junk, 0, 330, 640, 440), 0);

    // An arrow picture taller than a row is shown at the row's height: at
    // the last row it reaches nothing below the rows, and leaves nothing
    // behind once the turn has moved on.
    destroy_bitmap(fs.pic(4));
    fs.d[4].dat = vorna_play_arrow = create_bitmap(32, 60);
    clear_to_color(vorna_play_arrow, White);
    cplayer = 2;
    drawplayershand();
    EXPECT_GT(fs.count(White, 228, 388, 260, 434), 0);
    EXPECT_EQ(fs.count(White, 228, 434, 260, 448), 0);
    cplayer = 1;
    drawplayershand();
    EXPECT_EQ(fs.count(White, 228, 434, 260, 480), 0);

    ai_test = 1;
    rectfill(buffer, 0, 0, 639, 479, junk);
    drawplayershand();
    EXPECT_EQ(fs.count(junk, 0, 0, 640, 480), 640 * 480);
    ai_test = 0;
}

TEST(HandRowsLow, AScoreThatChangesLeavesNothingBehindBelowRowsLowerThanItsText)
{
    // 16 x 16 pictures: rows 22 high, while name and score take 12 + 16.
    FakeScreen fs(640, 480, 16, 16);
    ai_test = 0;
    reset_game(12, 6);
    piecesowned = 6;
    for (int i = 1; i <= 6; i++) {
        snprintf(player[i].name, sizeof player[i].name, "P%d", i);
        player[i].p = 88888;
        player[i].otr = 0;
        for (int c = 0; c < 6; c++) deal(i, c, card_of(fire, i, 1, ani_fire_loop));
    }
    drawplayershand();
    const int rows_end = frame_layout().hand_top + 6 * 22;
    ASSERT_GT(fs.count(playerc[6], 0, rows_end, 90, rows_end + 6), 0)
        << "the last score reaches below the rows";
    player[6].p = 1;
    drawplayershand();
    // "$88888" became "$    1": where the first four digits were, nothing.
    int tx = text_height(font_bold) - 4 + 5;  // after the player's sign
    int x0 = tx + text_length(font_bold, "$"), x1 = tx + text_length(font_bold, "$    ");
    EXPECT_EQ(fs.count(playerc[6], x0, rows_end, x1, 480), 0) << "the old score's digits are gone";
    for (int i = 1; i <= 6; i++) player[i].p = 0;
    numsq = 6;
    numplayers = 2;
    piecesowned = 3;
}

TEST(StatusLine, BlackStripWithTheMessageCentred)
{
    FakeScreen fs;
    outstr("Player 1's turn");
    int l = 640, r = -1, t = 480, btm = -1;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 640; x++) {
            int c = fs.px(x, y);
            if (c == White) {
                l = std::min(l, x), r = std::max(r, x);
                t = std::min(t, y), btm = std::max(btm, y);
            } else {
                ASSERT_EQ(c, Black) << x << "," << y;
            }
        }
    int len = text_length(font_bold, "Player 1's turn");
    EXPECT_GE(l, 320 - len / 2 - 1);
    EXPECT_LE(r, 320 + len / 2 + 1);
    EXPECT_GE(t, 3) << "the text's top is at 10 - 7";
    EXPECT_LE(btm, 19);
    EXPECT_EQ(fs.px(5, 20), fs.bg) << "only the strip above the board";
}

TEST(GameLog, KeepsTheLatest33OwnCopies)
{
    GAMELOG log;
    char say[200];
    for (int i = 1; i <= 34; i++) {
        snprintf(say, sizeof say, "message %d", i);
        log.add(say);
    }
    strcpy(say, "changed");
    EXPECT_STREQ(log.glog[0], "message 34");
    EXPECT_STREQ(log.glog[32], "message 2");
    for (int i = 0; i < GAMELOG_LINES; i++) ASSERT_STRNE(log.glog[i], "message 1");
}

std::string log_echo;
void echo_into(const char* line) { log_echo = line; }

TEST(GameLog, ALineTooLongIsCutToWhatTheLogAndItsEchoHold)
{
    game_front saved = game_ui;
    game_ui.show.console = echo_into;
    const std::string longest(GAMELOG_LINE_SIZE - 1, 'k'), over(3 * GAMELOG_LINE_SIZE, 'o');
    struct { const char* said; std::string kept, echoed; } cases[] = {
        {nullptr, "", "> "},
        {"", "", "> "},
        {"Anna places a fire at [2,3].", "Anna places a fire at [2,3].", "> Anna places a fire at [2,3]."},
        {longest.c_str(), longest, "> " + longest},
        {over.c_str(), over.substr(0, GAMELOG_LINE_SIZE - 1), "> " + over.substr(0, 2 * GAMELOG_LINE_SIZE - 3)},
    };
    for (auto& c : cases) {
        GAMELOG log;
        log_echo = "none";
        log.add(c.said);
        EXPECT_EQ(std::string(log.glog[0]), c.kept) << c.kept.size();
        EXPECT_EQ(log_echo, c.echoed) << c.echoed.size();
    }
    game_ui = saved;
}

// The game's window as the front end, for as long as it lives: the log's
// echo goes to its console, standard output.
struct OnTheWindow {
    game_front saved = game_ui;
    OnTheWindow() { game_ui = screen_front; }
    ~OnTheWindow() { game_ui = saved; }
};

TEST(GameLog, EchoesEveryLineEvenInTestMode)
{
    OnTheWindow window;
    ai_test = 1;
    GAMELOG log;
    testing::internal::CaptureStdout();
    log.add("Anna places a fire at [2,3].");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "> Anna places a fire at [2,3].\n");
    ai_test = 0;
}

TEST(GameLog, LinesStackUpFromTheBottomOfTheLogColumn)
{
    screen_layout l = layout_for(640, 480, 6, 2, 3);
    EXPECT_EQ(l.log_x, 450);
    EXPECT_EQ(l.log_bottom, 420);
    EXPECT_EQ(l.log_bottom - 32 * l.log_line_h, 36) << "just below top";
    for (int i = 0; i <= 24; i++) EXPECT_EQ(gamelog_line_level(i), 255);
    for (int i = 25; i <= 32; i++) {
        EXPECT_LT(gamelog_line_level(i), gamelog_line_level(i - 1)) << "line " << i;
        EXPECT_GT(gamelog_line_level(i), 0);
    }

    FakeScreen fs;
    GAMELOG log;
    char say[40];
    for (int i = 32; i >= 0; i--) {
        snprintf(say, sizeof say, "line %d", i);
        log.add(say);
    }
    const int junk = makecol(1, 2, 3);
    rectfill(buffer, 450, 20, 639, 479, junk);
    draw_log(log);
    EXPECT_EQ(fs.count(junk, 450, 20, 640, 480), 0) << "column restored from the background";
    // Line i is text of font_super_micro with its top at 420 - 12 i.
    for (int i : {0, 1, 16, 24}) {
        BITMAP* want = create_bitmap(190, 12);
        clear_to_color(want, fs.bg);
        snprintf(say, sizeof say, "line %d", i);
        textout_ex(want, font_super_micro, say, 0, 0, White, -1);
        for (int yy = 0; yy < 12; yy++)
            for (int xx = 0; xx < 190; xx++)
                ASSERT_EQ(getpixel(want, xx, yy), fs.px(450 + xx, 420 - 12 * i + yy))
                    << "line " << i << " at " << xx << "," << yy;
        destroy_bitmap(want);
    }
    // The oldest lines fade into the background: drawn, but paler than white.
    for (int i : {25, 32}) {
        int drawn = 0;
        for (int yy = 420 - 12 * i; yy < 432 - 12 * i; yy++)
            for (int xx = 450; xx < 640; xx++) {
                int c = fs.px(xx, yy);
                if (c == fs.bg) continue;
                drawn++;
                ASSERT_GT(getr(c), getr(fs.bg));
                ASSERT_LT(getr(c), 255);
            }
        EXPECT_GT(drawn, 10) << "line " << i;
    }
    EXPECT_EQ(fs.count(fs.bg, 450, 432, 640, 480), 190 * 48) << "nothing below the newest line";
    EXPECT_EQ(fs.count(fs.bg, 450, 20, 640, 36), 190 * 16) << "nothing above the oldest";
}

// ---------------------------------------------------------------------------
// Text too wide for its place is shown shortened, with "...".

TEST(Shortening, KeepsWhatFitsAndEndsWhatDoesNotWithDots)
{
    FakeScreen fs;
    struct Case {
        const FONT* f;
        const char* s;
        int width;
        int shortened;
    } cases[] = {
        {font_bold, "Bo", 86, 0},
        {font_bold, "", 86, 0},
        {font_bold, "Fat Marmot the Magnificent", 86, 1},
        {font_bold, "WWWWWWWWWWWWWWWWWWWWWWWWW", 86, 1},
        {font_super_micro, "Fat Marmot the Magnificent places a wild (metal) at [11,11].", 188, 1},
        {font_super_micro, "Bo places a fire at [3,1].", 188, 0},
        {font_bold, "Anything", 0, 1},  // no room at all: nothing shows
    };
    for (auto& c : cases) {
        char out[64];
        char before[128];
        snprintf(before, sizeof before, "%s", c.s);
        EXPECT_EQ(fit_text(c.f, c.s, c.width, out, sizeof out), c.shortened) << c.s;
        EXPECT_STREQ(c.s, before) << "the text itself is never changed";
        EXPECT_LE(text_length(c.f, out), c.width) << out;
        if (!c.shortened) {
            EXPECT_STREQ(out, c.s);
            continue;
        }
        size_t n = strlen(out);
        if (c.width == 0) {
            EXPECT_STREQ(out, "");
            continue;
        }
        ASSERT_GE(n, 3u);
        EXPECT_STREQ(out + n - 3, "...") << out;
        EXPECT_EQ(strncmp(out, c.s, n - 3), 0) << "a beginning of the text: " << out;
        // The longest such beginning: one character more would not fit.
        std::string more(c.s, n - 2);
        more += "...";
        EXPECT_GT(text_length(c.f, more.c_str()), c.width) << more;
    }
    // A small buffer holds a shortened text that fits it.
    char small[8];
    EXPECT_EQ(fit_text(font_bold, "Fat Marmot", 1000, small, sizeof small), 1);
    EXPECT_STREQ(small, "Fat ...");
}

TEST_F(HandRows, AWideNameIsShownShortInItsColumnAndKeptWhole)
{
    const char* wide = "Fat Marmot the Magnificen";  // 25 characters, the most
    snprintf(player[1].name, sizeof player[1].name, "%s", wide);
    drawplayershand();
    EXPECT_STREQ(player[1].name, wide);
    char shown[40];
    int tx = text_height(font_bold) - 4 + 5;  // after the player's sign
    fit_text(font_bold, wide, NAME_COLUMN_TEXT_W - tx - text_length(font_bold, ":"), shown,
             sizeof shown);
    std::string want_text = std::string(shown) + ":";
    BITMAP* want = create_bitmap(90, 16);
    clear_to_color(want, makecol(name_plate_rgb.r, name_plate_rgb.g, name_plate_rgb.b));
    textout_ex(want, font_bold, want_text.c_str(), tx, 0, playerc[1], -1);
    for (int yy = 0; yy < 12; yy++)  // above the score line
        for (int xx = tx; xx < 90; xx++)
            ASSERT_EQ(getpixel(want, xx, yy), fs.px(xx, 342 + yy)) << xx << "," << yy;
    destroy_bitmap(want);
    EXPECT_EQ(fs.count(playerc[1], NAME_COLUMN_TEXT_W, 342, 90, 354), 0);
}

TEST(GameLog, ALongLineIsShownShortAndKeptAndEchoedWhole)
{
    FakeScreen fs;
    OnTheWindow window;
    GAMELOG log;
    std::string line = "Fat Marmot the Magnificen places a wild (metal) at [11,11].";
    testing::internal::CaptureStdout();
    log.add(line.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "> " + line + "\n");
    EXPECT_EQ(std::string(log.glog[0]), line);
    draw_log(log);
    // Nothing reaches the screen's last two columns; the dots are drawn.
    EXPECT_EQ(fs.count(White, 638, 420, 640, 432), 0);
    char shown[80];
    ASSERT_EQ(fit_text(font_super_micro, line.c_str(), 640 - 450 - 2, shown, sizeof shown), 1);
    BITMAP* want = create_bitmap(190, 12);
    clear_to_color(want, fs.bg);
    textout_ex(want, font_super_micro, shown, 0, 0, White, -1);
    for (int yy = 0; yy < 12; yy++)
        for (int xx = 0; xx < 190; xx++)
            ASSERT_EQ(getpixel(want, xx, yy), fs.px(450 + xx, 420 + yy)) << xx << "," << yy;
    destroy_bitmap(want);
}

TEST(GameLog, DrawsNothingInTestMode)
{
    FakeScreen fs;
    GAMELOG log;
    log.add("x");
    ai_test = 1;
    const int junk = makecol(1, 2, 3);
    rectfill(buffer, 0, 0, 639, 479, junk);
    draw_log(log);
    EXPECT_EQ(fs.count(junk, 0, 0, 640, 480), 640 * 480);
    ai_test = 0;
}

// Pictures are shown at the layout's size: filtered down from large ones,
// the mask kept where most of a shown pixel is see-through.
TEST(Scaling, PicturesAreShownAtTheLayoutsSizeFilteredDown)
{
    FakeScreen fs(640, 480, 240, 240);
    reset_game(12, 6);  // 22-pixel cells: 16-pixel pictures
    BITMAP* big = fs.pic(13);
    clear_to_color(big, bitmap_mask_color(big));
    rectfill(big, 0, 0, 119, 239, makecol(200, 0, 0));  // left half red
    rectfill(big, 0, 0, 239, 5, makecol(0, 0, 200));     // a thin blue line on top
    BITMAP* shown = shown_picture(13);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->w, 16);
    EXPECT_EQ(shown->h, 16);
    EXPECT_EQ(shown_picture(13), shown) << "made once";
    EXPECT_EQ(rgb_of(getpixel(shown, 3, 8)), rgb_of(makecol(200, 0, 0)));
    EXPECT_EQ(getpixel(shown, 12, 8), bitmap_mask_color(shown)) << "the right half stays see-through";
    // The thin line blends into the red under it instead of vanishing or
    // standing out whole.
    int top = getpixel(shown, 3, 0);
    EXPECT_GT(getb(top), 0);
    EXPECT_GT(getr(top), 0);
    // The arrow fills its column at the picture's height.
    BITMAP* arrow = shown_picture(VORNA_ARROW_PICTURE);
    EXPECT_EQ(arrow->w, frame_layout().arrow_w);
    EXPECT_EQ(arrow->h, 16);
    // Another game's layout makes them again.
    reset_game(6, 2);
    EXPECT_EQ(shown_picture(13)->w, 40);
    drop_shown_pictures();
}

}  // namespace

// The preview shown is worked out again when the board changes in a way
// that leaves its empty squares and the mover's total alone: a summer turns
// player 2's ice beside the square into water, and a fire there no longer
// does what it did.
TEST(PreviewShown, FollowsASeasonThatChangesNoEmptySquare)
{
    FakeScreen fs;
    Layout L(4, 2);
    L.set(ice, 2, 1, 0);
    L.set(rock, 2, 3, 3);
    L.done();
    gameboard = L.b;
    cplayer = 1;
    spot fire_card = card(fire, 1, 1);
    auto deltas = [&](int out[3]) {
        for (int c = 1; c <= 2; c++) {
            char text[24] = "";
            out[c] = preview_delta_text(c, text, sizeof text) ? atoi(text) : 0;
        }
    };
    auto fresh = [&](int out[3]) {
        placement_preview pv;
        ASSERT_EQ(preview_placement(L.b, fire_card, 0, 0, pv), 1);
        for (int c = 1; c <= 2; c++) out[c] = pv.delta_lo[c];
    };
    preview_on = 1;
    preview_pin(fire_card, 0, 0);
    update_preview();
    int shown_before[3], want_before[3];
    deltas(shown_before);
    fresh(want_before);
    EXPECT_EQ(shown_before[2], want_before[2]);

    int empties = L.b->empty_squares(), mover = player[1].p + player[1].otr;
    L.b->season_change(2);  // summer: ice becomes water
    L.b->rescore();
    ASSERT_EQ(L.b->empty_squares(), empties);
    ASSERT_EQ(player[1].p + player[1].otr, mover);
    update_preview();
    int shown_after[3], want_after[3];
    deltas(shown_after);
    fresh(want_after);
    ASSERT_NE(want_after[2], want_before[2]) << "the season should change what the fire does";
    EXPECT_EQ(shown_after[1], want_after[1]);
    EXPECT_EQ(shown_after[2], want_after[2]);
    preview_unpin();
    preview_on = 0;
    gameboard = nullptr;
}

// The preview belongs to the human's turn: once the last card is placed
// and the game is over, neither its frames on the board nor its changes of
// total ("+2", in light cyan) stay on the final board.
TEST(PreviewShown, GoesWithTheTurnAndLeavesTheFinalBoardClean)
{
    FakeScreen fs;
    Layout L(4, 2);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++)
            if (x || y) L.set(x == 1 && y == 0 ? wood : rock, 2, x, y);
    L.done();
    gameboard = L.b;
    cplayer = 1;
    choice = 0;
    spot fire_card = card(fire, 1, 1);
    player[1].got[0] = fire_card;
    preview_on = 1;
    preview_pin(fire_card, 0, 0);
    draw_game_screen();
    char text[24];
    ASSERT_EQ(preview_delta_text(1, text, sizeof text), 1) << "the fire burns the wood next to it";
    ASSERT_GT(fs.count(LightCyan, 0, 0, 640, 480), 20) << "the preview shows while the turn waits";

    // The move is made on the square shown, and the game is over.
    preview_on = 0;
    L.put(fire, 1, 0, 0);
    ASSERT_EQ(L.b->empty_squares(), 0);
    marks_clear(marks);
    draw_board(*gameboard);
    drawplayershand();
    EXPECT_EQ(preview_delta_text(1, text, sizeof text), 0);
    EXPECT_EQ(fs.count(LightCyan, 0, 0, 640, 480), 0) << "after the hands are drawn";
    draw_game_screen();
    EXPECT_EQ(fs.count(LightCyan, 0, 0, 640, 480), 0) << "after a whole frame";
    preview_unpin();
    gameboard = nullptr;
}

// A square's point digits are written in the owner's colour, which may be
// close to the card's (red on rock, sea green on water): ringed with black
// they read on every card, at every size.
TEST(DrawSpot, PointDigitsAreRingedWithBlackOnEveryCard)
{
    const int sizes[][2] = {{640, 480}, {1920, 1080}, {3840, 2160}};
    for (auto& size : sizes) {
        FakeScreen fs(size[0], size[1]);
        const screen_layout& l = frame_layout();
        int k = label_outline(l);
        const FONT* f = card_label_font(l);
        for (int t = wind; t <= wild; t++) {
            if (card_points[t] == 0) continue;
            for (int owner = 1; owner <= MAX_PLAYERS; owner++) {
                SCOPED_TRACE(std::to_string(size[0]) + " " + piecestr[t] + " of " + std::to_string(owner));
                clear_to_color(buffer, fs.bg);
                shown_card s = card_of((ptyp)t, owner, 1, nullptr);
                const int x = 40, y = 40, own = playerc[owner];
                draw_spot(&s.s, &s.look, x, y);
                char digits[8];
                snprintf(digits, sizeof digits, "%i", card_points[t]);
                int x0 = x + 5, y0 = y + 5;
                int x1 = x0 + 2 * k + text_length(f, digits), y1 = y0 + 2 * k + text_height(f);
                int lit = 0, bare = 0;
                for (int py = y0; py < y1; py++)
                    for (int px = x0; px < x1; px++) {
                        if (fs.px(px, py) != own) continue;
                        lit++;
                        for (int dy = -1; dy <= 1; dy++)
                            for (int dx = -1; dx <= 1; dx++) {
                                int c = fs.px(px + dx, py + dy);
                                if (c != own && c != Black) bare++;
                            }
                    }
                ASSERT_GT(lit, 5) << "no digits";
                ASSERT_EQ(bare, 0) << "a digit's pixel touches the card's colour";
            }
        }
    }
}
