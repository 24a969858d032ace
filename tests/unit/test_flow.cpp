// The game flow: hit tests, prompt mappings, the turn loop driven by
// scripted computer players, the end of a game, and what the set-up dialogs
// write back to vorna.cfg.
#include <allegro.h>
#include <dumb.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "adime.h"
#include "ai_fixture.h"
#include "qfe.h"
#include "say_line.h"
#include "fresh_game.h"
#include "front.h"
#include "human_turn.h"
#include "layout.h"
#include "screen.h"
#include "temp_folder.h"
#include "turn.h"
#include "vorna.h"

namespace {

// ---------------------------------------------------------------------------
// Hit tests at 640x480: 46-pixel cells for a 4-square board, smaller ones
// for a large board.

struct BoardHit {
    int px, py, pw, ph, nsq;
    int hit, x, y;
};

TEST(HitTest, BoardSquareFromPixel)
{
    const BoardHit cases[] = {
        {20, 20, 40, 40, 4, 1, 0, 0},     // top left pixel of the board
        {65, 65, 40, 40, 4, 1, 0, 0},     // last pixel of the first cell
        {66, 20, 40, 40, 4, 1, 1, 0},     // first pixel of the next column
        {203, 203, 40, 40, 4, 1, 3, 3},   // last pixel of the board
        {204, 100, 40, 40, 4, 0, 0, 0},   // just right of the board
        {100, 204, 40, 40, 4, 0, 0, 0},   // just below it
        {19, 100, 40, 40, 4, 0, 0, 0},    // just left
        {100, 19, 40, 40, 4, 0, 0, 0},    // in the status line
        {20 + 5 * 28, 20 + 2 * 28, 24, 24, 12, 1, 5, 2},  // a larger board: 28-pixel cells
        {20 + 12 * 28, 20, 24, 24, 12, 0, 0, 0},
    };
    for (const BoardHit& c : cases) {
        int x = 0, y = 0;
        screen_layout l = layout_for(640, 480, c.nsq, 2, 3);
        EXPECT_EQ(board_square_at(l, c.px, c.py, x, y), c.hit)
            << "pixel " << c.px << "," << c.py;
        if (c.hit) {
            EXPECT_EQ(x, c.x) << "pixel " << c.px << "," << c.py;
            EXPECT_EQ(y, c.y) << "pixel " << c.px << "," << c.py;
        }
    }
}

struct HandHit {
    int px, py, seat, hand;
    int hit, slot;
};

TEST(HitTest, HandSlotFromPixel)
{
    // Two players on a 6-square board at 640x480: seat 1's row at y = 342,
    // seat 2's at 388.
    const HandHit cases[] = {
        {90, 342, 1, 3, 1, 0},     // first pixel of the row
        {135, 387, 1, 3, 1, 0},    // last pixel of the first card's cell
        {136, 342, 1, 3, 1, 1},
        {227, 360, 1, 3, 1, 2},    // last pixel of the third card
        {228, 360, 1, 3, 0, 0},    // the arrow column after the hand
        {89, 360, 1, 3, 0, 0},     // the name column
        {100, 341, 1, 3, 0, 0},    // above the row
        {100, 388, 1, 3, 0, 0},    // the next player's row
        {90 + 5 * 46, 342, 1, 6, 1, 5},
        {100, 388, 2, 3, 1, 0},    // seat 2's own row
        {100, 387, 2, 3, 0, 0},    // seat 1's row is not seat 2's
        {100, 434, 3, 3, 0, 0},    // no third seat where its row would be
    };
    for (const HandHit& c : cases) {
        int slot = -1;
        screen_layout l = layout_for(640, 480, 6, 2, c.hand);
        EXPECT_EQ(hand_slot_at(l, c.px, c.py, c.seat, slot), c.hit)
            << "pixel " << c.px << "," << c.py;
        if (c.hit) {
            EXPECT_EQ(slot, c.slot) << "pixel " << c.px << "," << c.py;
        }
    }
}

TEST(Prompts, OpponentListPositionGivesPlayerNumber)
{
    struct { int pos, mover, player; } cases[] = {
        {0, 2, 1}, {1, 2, 3},              // three players, player 2 to move
        {0, 1, 2}, {0, 2, 1},              // two players: always the other one
        {0, 6, 1}, {4, 6, 5},              // the mover is last
        {0, 1, 2}, {4, 1, 6}, {2, 4, 3}, {3, 4, 5},
    };
    for (auto& c : cases)
        EXPECT_EQ(enemy_at(c.pos, c.mover), c.player) << "pos " << c.pos << " mover " << c.mover;
}

TEST(GameEnd, WinnerOrTieFromTotals)
{
    struct {
        std::vector<int> totals;
        int winner, tie;
        const char* msg;
    } cases[] = {
        {{5, 7, 7}, 2, 1, "tied game."},
        {{7, 5, 5}, 1, 0, "P1 wins!"},
        {{150, 100}, 1, 0, "P1 wins!"},
        {{100, 150}, 2, 0, "P2 wins!"},
        {{0, 0}, 0, 1, "tied game."},
        {{3, 9, 2, 9, 12}, 5, 0, "P5 wins!"},
    };
    for (auto& c : cases) {
        reset_game(6, (int)c.totals.size());
        for (int i = 1; i <= numplayers; i++) {
            snprintf(player[i].name, sizeof player[i].name, "P%i", i);
            player[i].p = c.totals[i - 1] / 2;  // board and other points both count
            player[i].otr = c.totals[i - 1] - player[i].p;
        }
        char msg[200];
        int tie = -1;
        EXPECT_EQ(game_result(msg, sizeof msg, tie), c.winner);
        EXPECT_EQ(tie, c.tie);
        EXPECT_STREQ(msg, c.msg);
    }
}

// ---------------------------------------------------------------------------
// Whole turns, headless: test mode makes every pause return at once and
// skips the drawing; the seats are scripted computer players.

struct Step {
    int slot;
    ptyp card;  // what the hand slot holds when the move is made
    int x, y;
    int wild_choice = wind;
    int season_choice = 0;
};

std::vector<Step> script;
size_t script_pos;
struct Seen { int cplayer, playdir, rest, p1, p2; };
std::vector<Seen> seen;
int last_wait;  // the pause the front end was asked for before the last move
void record_wait(int ms) { last_wait = ms; }
// The front end's answer to "another game?" and what it was shown.
int again_answer, again_asked;
std::string again_result;
int answer_again(const char* result)
{
    again_asked++;
    again_result = result;
    return again_answer;
}

void scripted(ai_move& mv, BOARD*, int cp, int)
{
    seen.push_back({cp, playdir, last_wait, player[1].p, player[2].p});
    last_wait = -1;
    if (script_pos >= script.size()) {
        ADD_FAILURE() << "the game asked for more moves than scripted";
        tiredofplaying = 1;  // ends the game instead of asking forever
        return;
    }
    const Step& s = script[script_pos++];
    player[cp].got[s.slot].t = s.card;
    player[cp].got[s.slot].m = 1;
    mv.play_card = s.slot;
    mv.play_x = s.x;
    mv.play_y = s.y;
    mv.wild_choice = s.wild_choice;
    mv.season_choice = s.season_choice;
    mv.cross_choice = 0;
    mv.gamble_choice = 0;
    mv.worst_enemy = mv.swap_with = cp == 1 ? 2 : 1;
    mv.hate_element = wind;
}

class Turns : public FreshGame {
protected:
    void SetUp() override
    {
        game_ui.wait.computer = record_wait;
        game_ui.life.again = answer_again;
        again_answer = 1;
        again_asked = 0;
        last_wait = -1;
    }
    void TearDown() override
    {
        delete gamelog;
        gamelog = nullptr;
        delete gameboard;
        gameboard = nullptr;
    }
    // n scripted players on a side x side board of inert xenon squares,
    // except the empty squares listed.
    void start(int n, int side, std::vector<std::pair<int, int>> empty)
    {
        reset_game(side, n);
        ai_wait_timing = 1234;
        for (int i = 1; i <= n; i++) {
            snprintf(player[i].name, sizeof player[i].name, "P%i", i);
            player[i].ai_func = scripted;
            player[i].ai_var = 0;
            for (int c = 0; c < piecesowned; c++) player[i].got[c] = card(xenon, i);
        }
        gameboard = new BOARD(0);
        for (int x = 0; x < side; x++)
            for (int y = 0; y < side; y++) gameboard->set_spot(x, y, card(xenon, 0));
        for (auto& e : empty) gameboard->set_spot(e.first, e.second, emptysq);
        gameboard->rescore();
        gamelog = new GAMELOG();
        script_pos = 0;
        seen.clear();
    }
    std::string play()
    {
        ConsoleCapture console;
        playgame();
        return console.text();
    }
    std::vector<std::string> log_lines()
    {
        std::vector<std::string> v;
        for (int i = GAMELOG_LINES - 1; i >= 0; i--)
            if (gamelog->glog[i]) v.push_back(gamelog->glog[i]);
        return v;
    }
};

TEST_F(Turns, PlacingCardsAndAWildEndsTheGameWhenTheBoardIsFull)
{
    start(2, 4, {{1, 2}, {3, 3}});
    script = {{0, fire, 1, 2}, {2, wild, 3, 3, ice}};
    LookCapture looks;
    std::string out = play();

    EXPECT_EQ(gameboard->whatis(1, 2), fire);
    EXPECT_EQ(gameboard->whatis(3, 3), ice);  // the wild went down as the element named
    int off;
    EXPECT_EQ(gameboard->get_spot(3, 3, off).w, 2);
    EXPECT_EQ(gamedone, 1);
    std::vector<std::string> want = {"P1 places a fire at [1,2].",
                                     "P2 places a wild (ice) at [3,3]."};
    EXPECT_EQ(log_lines(), want);
    EXPECT_NE(out.find("playgame\n"), std::string::npos);
    EXPECT_NE(out.find("> P2 places a wild (ice) at [3,3].\n"), std::string::npos);
    EXPECT_NE(out.find("tied game.\n"), std::string::npos);  // fire 2 points, ice 2 points
    EXPECT_EQ(again_asked, 1);
    EXPECT_EQ(again_result, "tied game.");
    EXPECT_EQ(tiredofplaying, 0);  // another game was wanted
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].cplayer, 1);
    EXPECT_EQ(seen[1].cplayer, 2);
    EXPECT_EQ(seen[0].rest, 1234);  // the front end waits the configured pause first
    EXPECT_EQ(seen[1].rest, 1234);
    // The played slots were dealt fresh cards, and the board showed the
    // cards going down as what they were placed as.
    EXPECT_EQ(looks.card(1, 0).path, loop_path_of(player[1].got[0].t));
    EXPECT_EQ(looks.card(2, 2).path, loop_path_of(player[2].got[2].t));
    EXPECT_EQ(looks.card(1, 1).cues, 0);
    EXPECT_EQ(looks.square(3, 3).path, start_path_of(ice));
    EXPECT_EQ(looks.square(3, 3).sample, put_sound_of(ice));
    EXPECT_EQ(looks.square(1, 2).path, start_path_of(fire));
}

TEST_F(Turns, ActionCardsActAndTheSamePlayerMovesAgain)
{
    start(3, 4, {{0, 0}, {1, 1}});
    gameboard->set_spot(3, 3, card(water, 2));  // winter freezes it
    gameboard->rescore();
    script = {
        {0, skip, -1, -1},
        {1, bonus, -1, -1},
        {2, schange, -1, -1, wind, 4},
        {0, wind, 0, 0},               // P1 places; the skip passes the turn to P3
        {1, schange, -1, -1, wind, 7},  // out of range: no change
        {1, reverse, -1, -1},
        {0, rock, 1, 1},
    };
    std::string out = play();

    std::vector<std::string> want = {
        "P1 plays a skip.",  "P1 plays a bonus.", "P1 changes the season to winter.",
        "P1 places a wind at [0,0].", "P3 forfits season change.", "P3 plays a reverse.",
        "P3 places a rock at [1,1].",
    };
    EXPECT_EQ(log_lines(), want);
    EXPECT_EQ(player[1].otr, 5);
    EXPECT_EQ(gameboard->whatis(3, 3), ice);
    ASSERT_EQ(seen.size(), 7u);
    int movers[] = {1, 1, 1, 1, 3, 3, 3};
    for (int i = 0; i < 7; i++) EXPECT_EQ(seen[i].cplayer, movers[i]) << "move " << i;
    EXPECT_EQ(seen[3].playdir, 2);   // the skip doubled the stride
    EXPECT_EQ(seen[4].playdir, 1);   // and it was halved after one turn change
    EXPECT_EQ(cplayer, 2);           // the reverse sent play downwards
    EXPECT_EQ(playdir, -1);
    // P1: wind 1 + bonus 5; P2: ice 2; P3: rock 3.
    EXPECT_NE(out.find("P1 wins!\n"), std::string::npos);
}

// A season change rescores at once: the next mover (and the hand rows)
// see the totals of the converted board, not those of the last placement.
TEST_F(Turns, ASeasonChangeRescoresAtOnce)
{
    start(2, 4, {{0, 0}, {1, 1}});
    gameboard->set_spot(3, 3, card(water, 2));      // winter: 1 point becomes 2
    gameboard->set_spot(2, 2, card(wood, 1, 2));    // fall: 6 points go
    gameboard->rescore();
    ASSERT_EQ(player[1].p, 6);
    ASSERT_EQ(player[2].p, 1);
    script = {
        {0, schange, -1, -1, wind, 4},
        {0, schange, -1, -1, wind, 3},
        {0, xenon, 0, 0},
        {0, xenon, 1, 1},
        {0, xenon, 2, 2},  // where the wood was
    };
    play();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].p2, 2) << "winter froze P2's water: ice is worth 2";
    EXPECT_EQ(seen[1].p1, 6);
    EXPECT_EQ(seen[2].p1, 0) << "fall took P1's wood";
    EXPECT_EQ(seen[2].p2, 2);
}

TEST_F(Turns, TheBestTotalWinsAndAnEqualBestTies)
{
    struct { int t1, t2, t3; const char* result; } cases[] = {
        {5, 7, 7, "tied game.\n"},
        {7, 5, 5, "P1 wins!\n"},
        {1, 2, 3, "P3 wins!\n"},
    };
    for (auto& c : cases) {
        start(3, 4, {{2, 2}});
        player[1].otr = c.t1;
        player[2].otr = c.t2;
        player[3].otr = c.t3;
        script = {{0, xenon, 2, 2}};  // worth nothing
        std::string out = play();
        EXPECT_NE(out.find(c.result), std::string::npos) << out;
        delete gamelog;
        delete gameboard;
        gamelog = nullptr;
        gameboard = nullptr;
    }
}

TEST_F(Turns, AFinishedGameAsksTheFrontEndForAnotherAndStopsOnNo)
{
    for (int answer : {1, 0}) {
        start(2, 4, {{1, 2}});
        script = {{0, fire, 1, 2}};
        again_answer = answer;
        again_asked = 0;
        play();
        EXPECT_EQ(again_asked, 1) << answer;
        EXPECT_EQ(again_result, "P1 wins!") << answer;
        EXPECT_EQ(tiredofplaying, !answer);
        delete gamelog;
        delete gameboard;
        gamelog = nullptr;
        gameboard = nullptr;
    }
}

// A log line put together piece by piece reads, and is cut, as the same
// line formatted.
TEST(SayLine, ReadsAndIsCutAsTheFormattedLine)
{
    const std::string long_name(SAY_SIZE - 10, 'n');
    struct { const char* name; int x, y; } cases[] = {
        {"Anna", 0, 0}, {"", 11, 10}, {"Fat Marmot the Magnificen", -3, 2147483647},
        {"x", -2147483647 - 1, 7}, {long_name.c_str(), 5, 6},
    };
    for (auto& c : cases) {
        char want[SAY_SIZE], got[SAY_SIZE];
        snprintf(want, sizeof want, "%s places a wild (%s) at [%i,%i].", c.name, "ice", c.x, c.y);
        say_line(got) << c.name << " places a wild (" << "ice" << ") at [" << c.x << "," << c.y << "].";
        EXPECT_STREQ(got, want);
    }
}

TEST(GameEnd, ResultsPanelRanksByTotalAndEqualTotalsShareAPlace)
{
    struct {
        int n;
        int p[4], otr[4];
        int order[4], place[4];
    } cases[] = {
        {3, {10, 4, 7}, {0, 9, 0}, {2, 1, 3}, {1, 2, 3}},      // 13, 10, 7
        {3, {5, 3, 5}, {0, 2, 0}, {1, 2, 3}, {1, 1, 1}},       // all 5: one place
        {4, {1, 8, 8, 0}, {0, 0, -1, 2}, {2, 3, 4, 1}, {1, 2, 3, 4}},
        {4, {0, 6, 0, 6}, {0, 0, 3, 0}, {2, 4, 3, 1}, {1, 1, 3, 4}},
    };
    for (auto& c : cases) {
        reset_game(4, c.n);
        for (int i = 0; i < c.n; i++) {
            player[i + 1].p = c.p[i];
            player[i + 1].otr = c.otr[i];
        }
        int order[MAX_PLAYERS], place[MAX_PLAYERS];
        rank_players(order, place);
        for (int i = 0; i < c.n; i++) {
            EXPECT_EQ(order[i], c.order[i]) << "case of " << c.n << ", row " << i;
            EXPECT_EQ(place[i], c.place[i]) << "case of " << c.n << ", row " << i;
        }
    }
    reset_game();
}

// ---------------------------------------------------------------------------
// What the set-up dialogs write back.

class WriteBack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        set_config_file(path.c_str());
    }
    void TearDown() override { set_config_file("/dev/null"); }
    // Flushes and reads the file back from disk.
    std::string file_text()
    {
        flush_config_file();
        return read_file(path.c_str());
    }
    static bool has(const std::string& text, const std::string& line)
    {
        return text.find(line + "\n") != std::string::npos;
    }
    TempFolder tmp{"flow"};
    std::string path = tmp / "vorna.cfg";
};

TEST_F(WriteBack, GameSetupWritesTheGameKeysAndTheBoardSide)
{
    strcpy(data_dir, "data/");
    strcpy(music_dir, "music/");
    numplayers = 4;
    piecesowned = 5;
    ai_test = 0;
    gamesetup_apply(4);  // "Extra Large"
    EXPECT_EQ(numsq, 8);
    std::string t = file_text();
    EXPECT_TRUE(has(t, "[main]")) << t;
    for (const char* line : {"data_dir = data/", "music_dir = music/", "num_players = 4", "board_size = 8",
                             "hand_size = 5", "ai_test = 0"})
        EXPECT_TRUE(has(t, line)) << line << "\n" << t;
    EXPECT_EQ(t.find("player1_"), std::string::npos);
    EXPECT_EQ(t.find("screen_w"), std::string::npos);
    strcpy(data_dir, "./");
    strcpy(music_dir, "./");
}

TEST_F(WriteBack, EveryBoardSideIsAnEntryOfItsOwn)
{
    // side read from the file, list position left or chosen, side played
    struct { int side, bs, want; } cases[] = {
        {10, 6, 10}, {12, 8, 12}, {9, 5, 9},  // shown as what they are and left there
        {10, 3, 7}, {12, 0, 4},               // another size chosen
        {8, 4, 8}, {6, 4, 8}, {6, 2, 6}, {4, 1, 5},
    };
    for (auto& c : cases) {
        numsq = c.side;
        gamesetup_apply(c.bs);
        EXPECT_EQ(numsq, c.want) << "side " << c.side << ", position " << c.bs;
        EXPECT_TRUE(has(file_text(), "board_size = " + std::to_string(c.want)))
            << "side " << c.side << ", position " << c.bs;
    }
}

TEST_F(WriteBack, PlayerSetupGivesTheSeatItsStyle)
{
    struct { int ps; ai_func_t func; int var; } cases[] = {
        {0, nullptr, 0}, {1, ai_stoopid, 0}, {2, ai_exoskeleton, 0},
        {3, ai_exoskeleton, 2}, {4, ai_exoskeleton, 1},
    };
    for (auto& c : cases) {
        strcpy(player[3].name, "Zed the 3rd");
        player[3].ai_func = scripted;
        playersetup_apply(3, c.ps);
        EXPECT_EQ(player[3].ai_func, c.func) << "style " << c.ps;
        EXPECT_EQ(player[3].ai_var, c.var) << "style " << c.ps;
        // The next game's dialog opens on the style chosen, not on the variant.
        EXPECT_EQ(player_style[3], c.ps) << "style " << c.ps;
        std::string t = file_text();
        EXPECT_TRUE(has(t, "player3_name = Zed the 3rd")) << t;
        EXPECT_TRUE(has(t, "player3_ai = " + std::to_string(c.ps))) << t;
    }
    // The file read back gives the same seat.
    set_config_file(path.c_str());
    EXPECT_EQ(get_config_int("main", "player3_ai", -1), 4);
}

TEST_F(WriteBack, SoundOptionsUnchangedWriteNoScreenOrMusicStreamKeys)
{
    ai_wait_timing = 250;
    fast_spinner = 1;
    enable_sound = 0;
    enable_music = 1;
    sound_vol = 200;
    music_vol = 10;
    dumb_resampling_quality = 1;
    music_freq = 30000;
    music_buffer_size = 6144;
    int fi = freq_index_of(music_freq);
    sound_options_writeback(fi, fi, 6144);
    EXPECT_EQ(music_freq, 30000);  // kept as read, not taken from the list
    std::string t = file_text();
    for (const char* line : {"music_resampling_quality = 1", "ai_wait_timing = 250",
                             "fast_spinner = 1", "enable_sound = 0", "enable_music = 1",
                             "sound_vol = 200", "music_vol = 10"})
        EXPECT_TRUE(has(t, line)) << line << "\n" << t;
    for (const char* key : {"music_freq", "music_buffer_size", "screen_w", "screen_h", "windowed"})
        EXPECT_EQ(t.find(key), std::string::npos) << key << "\n" << t;
}

TEST_F(WriteBack, SoundOptionsNewFrequencyOrBufferWritesBoth)
{
    music_freq = 44100;
    music_buffer_size = 6144;
    sound_options_writeback(1, 3, 6144);
    EXPECT_EQ(music_freq, 11025);
    std::string t = file_text();
    EXPECT_TRUE(has(t, "music_freq = 11025")) << t;
    EXPECT_TRUE(has(t, "music_buffer_size = 6144")) << t;

    music_buffer_size = 9000;
    sound_options_writeback(1, 1, 6144);
    t = file_text();
    EXPECT_TRUE(has(t, "music_buffer_size = 9000")) << t;
    music_freq = 44100;
    music_buffer_size = 6144;
}

TEST_F(WriteBack, ScreenKeys)
{
    default_screen_w = 800;
    default_screen_h = 600;
    prefer_windowed = 1;
    screen_writeback();
    std::string t = file_text();
    for (const char* line : {"screen_w = 800", "screen_h = 600", "windowed = 1"})
        EXPECT_TRUE(has(t, line)) << line << "\n" << t;
    default_screen_w = 640;
    default_screen_h = 480;
    prefer_windowed = 0;
}

TEST(DialogValues, ListPositionsFromSettings)
{
    struct { int side, bs; } sizes[] = {{6, 2}, {4, 0}, {3, 0}, {0, 0}, {7, 3}, {8, 4}, {12, 8}, {13, 8}};
    for (auto& c : sizes) EXPECT_EQ(board_size_index(c.side), c.bs) << c.side;
    struct { int f, fi; } freqs[] = {{44100, 3}, {48000, 3}, {30000, 2}, {22050, 2},
                                     {22049, 1}, {11025, 1}, {8000, 0}, {1, 0}};
    for (auto& c : freqs) EXPECT_EQ(freq_index_of(c.f), c.fi) << c.f;
}

TEST_F(WriteBack, ReadingTheSettingsHooksUpTheDialogCallback)
{
    ASSERT_TRUE(tmp.enter());
    adime_callback = nullptr;
    testing::internal::CaptureStdout();
    getstartupvals();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(adime_callback, my_adime_callback);
    EXPECT_EQ(ok_adime(nullptr, 0), -1);
    set_config_file(path.c_str());
}

}  // namespace
