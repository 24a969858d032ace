// The game saved on quit: written as its record, read back and resumed at
// the same position; a save this build cannot use is refused with a reason.
#include <allegro.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "fresh_game.h"
#include "replay_fixture.h"
#include "qfe.h"
#include "resume_ahead.h"
#include "savegame.h"
#include "settingsfile.h"
#include "temp_folder.h"

std::function<int(int& x, int& y)> human_plays;

namespace {

class SaveGame : public FreshGame {
protected:
    TempFolder tmp{"savegame"};
    std::string path;
    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        path = tmp / "vorna.sav";
        save_file_name = path.c_str();
        // The save writer lasts as long as the program: each test starts
        // with it knowing of no save written in the new folder.
        ai_test = 0;
        forget_saved_game();
    }
    void TearDown() override { save_file_name = SAVE_FILE_NAME; }
    // A game of the scripted human against two computer players, left
    // when the human is to make his move after `turns` turns.
    Position leave_after(int turns)
    {
        Position left;
        human_plays = [&, turns](int& x, int& y) {
            if (game_rec_done >= turns) {
                left = Position::now();
                return 0;
            }
            return plain_move(none, x, y);
        };
        testing::internal::CaptureStdout();
        play_seeded({0, 2, 6}, 6, 4, 77);
        testing::internal::GetCapturedStdout();
        return left;
    }
    static std::string read_file(const std::string& p)
    {
        FILE* f = fopen(p.c_str(), "rb");
        if (!f) return "(none)";
        std::string s = read_all(f);
        fclose(f);
        return s;
    }
    void write(const std::string& text)
    {
        FILE* f = fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
};

TEST_F(SaveGame, AGameLeftInTheMiddleIsResumedWhereItWas)
{
    Position left = leave_after(9);
    ASSERT_EQ(gamedone, 0);
    ai_test = 0;  // saves are for games someone plays
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save_game());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the game was saved"), std::string::npos) << out;
    free_game();

    game_record r;
    char why[200] = "";
    ASSERT_TRUE(saved_game_usable(path.c_str(), r, why, sizeof why)) << why;
    ASSERT_TRUE(resume_saved_game(r, why, sizeof why)) << why;
    EXPECT_TRUE(Position::now() == left);
    EXPECT_EQ(cplayer, 1);

    // Played to its end, the game removes its save.
    gamedone = 1;
    save_game();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(SaveGame, SavesThisBuildCannotUseAreRefusedWithAReason)
{
    leave_after(6);
    ai_test = 0;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save_game());
    testing::internal::GetCapturedStdout();
    std::string good;
    {
        FILE* f = fopen(path.c_str(), "r");
        ASSERT_NE(f, nullptr);
        good = read_all(f);
        fclose(f);
    }
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        size_t at = s.find(from);
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    size_t sig_at = good.find("signature ");
    ASSERT_NE(sig_at, std::string::npos);
    std::string sig_line = good.substr(sig_at, good.find('\n', sig_at) - sig_at);

    struct Case {
        const char* name;
        std::string text;  // written as the save; "-" for no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"no file", "-", "cannot open"},
        {"an empty file", "", "empty"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"another version", replaced("vorna game record 1", "vorna game record 2"), "version"},
        {"other rules", replaced(sig_line, "signature 12345"), "other rules"},
        {"garbage", "\x7f" "ELF\x01\x02 not a save at all", "not a vorna game record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(path.c_str());
        if (c.text != "-") write(c.text);
        game_record r;
        char why[200] = "";
        EXPECT_FALSE(saved_game_usable(path.c_str(), r, why, sizeof why));
        EXPECT_NE(strstr(why, c.reason), nullptr) << why;
    }
    // A move that is not legal in the replayed position.
    write(good);
    game_record r;
    char why[200] = "";
    ASSERT_TRUE(saved_game_usable(path.c_str(), r, why, sizeof why)) << why;
    // The human's first card for the board goes on a square that is taken
    // at that moment.
    int k = 0;
    while (k < (int)r.turns.size() && !(r.turns[k].seat == 1 && r.turns[k].x >= 0)) k++;
    ASSERT_LT(k, (int)r.turns.size());
    ASSERT_TRUE(replay_game(r, k, why, sizeof why)) << why;
    int taken = 0;
    while (gameboard->whatis(taken % numsq, taken / numsq) == none) taken++;
    r.turns[k].x = taken % numsq;
    r.turns[k].y = taken / numsq;
    free_game();
    EXPECT_FALSE(resume_saved_game(r, why, sizeof why));
    EXPECT_NE(strstr(why, "cannot go on square"), nullptr) << why;
    EXPECT_EQ(gameboard, nullptr);
}

// Saves that read well but cannot be played again: whatever the replay got
// to before it stopped, the table, the set-up dialogs and vorna.cfg are as
// they were before the resume was tried.
TEST_F(SaveGame, AFailedResumeChangesNothingOfThePlayers)
{
    leave_after(6);
    ai_test = 0;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save_game());
    testing::internal::GetCapturedStdout();
    game_record good;
    char why[200] = "";
    ASSERT_TRUE(saved_game_usable(path.c_str(), good, why, sizeof why)) << why;
    free_game();

    struct Case {
        const char* name;
        std::function<void(game_record&)> spoil;
        const char* reason;
    } cases[] = {
        {"the wrong seat moves first", [](game_record& r) { r.turns[0].seat = r.turns[0].seat % r.nplayers + 1; },
         "turn 1: seat"},
        {"a later turn by the wrong seat", [](game_record& r) { r.turns[3].seat = r.turns[3].seat % r.nplayers + 1; },
         "turn 4"},
        {"another seed", [](game_record& r) { r.seed += 1; }, "turn"},
        {"an answer nobody asked for", [](game_record& r) { record_add_answer(r, ra_stake, 3); }, "answer"},
    };

    // The player's own set-up: three humans on 8x8 with hands of 5.
    std::string cfg = tmp / "vorna.cfg";
    {
        FILE* f = fopen(cfg.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs("[main]\nnum_players = 3\nboard_size = 8\nhand_size = 5\nplayer1_name = Ann\nplayer1_ai = 0\n"
              "player2_name = Bob\nplayer2_ai = 0\nplayer3_name = Cid\nplayer3_ai = 0\n", f);
        fclose(f);
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);  // its settings reader
    ASSERT_TRUE(tmp.enter());
    // The set-up dialogs, taken as they are shown.
    auto setup_dialogs = [] {
        hand_size_apply(hand_size_shown(piecesowned));
        gamesetup_apply(board_size_index(board_size_index(numsq) + 4));
        for (int s = 1; s <= numplayers; s++) playersetup_apply(s, player_style[s]);
        save_settings();
    };
    testing::internal::CaptureStdout();
    getstartupvals();
    setup_dialogs();  // the file as a game with no save leaves it
    testing::internal::GetCapturedStdout();
    std::string cfg_before = read_file(cfg);
    ASSERT_EQ(numplayers, 3);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playertyp players[MAX_PLAYERS + 1];
        memcpy(players, player, sizeof players);
        int styles[MAX_PLAYERS + 1];
        memcpy(styles, player_style, sizeof styles);
        game_record r = good;
        c.spoil(r);
        // Worked out here, or ahead in a child process.
        for (int ahead = 0; ahead <= 1; ahead++) {
            SCOPED_TRACE(ahead ? "worked out ahead" : "worked out here");
            testing::internal::CaptureStdout();
            if (ahead) {
                ASSERT_TRUE(resume_ahead_start(r, resume_saved_game));
                EXPECT_FALSE(take_saved_game(r, why, sizeof why));
            } else {
                EXPECT_FALSE(resume_saved_game(r, why, sizeof why));
            }
            testing::internal::GetCapturedStdout();
            EXPECT_NE(strstr(why, c.reason), nullptr) << why;
            EXPECT_EQ(gameboard, nullptr);
            EXPECT_EQ(numplayers, 3);
            EXPECT_EQ(numsq, 8);
            EXPECT_EQ(piecesowned, 5);
            EXPECT_EQ(memcmp(styles, player_style, sizeof styles), 0);
            for (int s = 1; s <= MAX_PLAYERS; s++) {
                EXPECT_STREQ(player[s].name, players[s].name) << s;
                EXPECT_EQ(player[s].ai_func, players[s].ai_func) << s;
            }
            // The set-up dialogs write the file as they would have.
            setup_dialogs();
            EXPECT_EQ(read_file(cfg), cfg_before);
        }
    }
}

}  // namespace
