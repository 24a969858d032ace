// Reading vorna.cfg: defaults, values and values the game cannot hold.
#include <allegro.h>
#include <dumb.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "dsound.h"
#include "qfe.h"
#include "vorna.h"

namespace {

class Settings : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }

    void SetUp() override
    {
        char tmpl[] = "/tmp/vorna_settingsXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_NE(getcwd(oldcwd, sizeof oldcwd), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override
    {
        set_config_file("/dev/null");
        unlink((dir + "/vorna.cfg").c_str());
        EXPECT_EQ(chdir(oldcwd), 0);
        rmdir(dir.c_str());
    }
    void write_cfg(const std::string& body)
    {
        FILE* f = fopen("vorna.cfg", "w");
        ASSERT_NE(f, nullptr);
        fputs("[main]\n", f);
        fputs(body.c_str(), f);
        fclose(f);
    }
    // Runs getstartupvals and returns what it printed.
    std::string read_settings()
    {
        testing::internal::CaptureStdout();
        getstartupvals();
        return testing::internal::GetCapturedStdout();
    }
    std::string dir;
    char oldcwd[1024];
};

TEST_F(Settings, MissingFileGivesEveryDefault)
{
    std::string out = read_settings();
    EXPECT_NE(out.find("got startup values"), std::string::npos);
    const char* names[7] = {"nobody", "Brannock", "Fat Marmot", "Master Ree", "Velmog", "Big Pim", "Dr Q"};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(player[i].name, names[i]);
        EXPECT_EQ(player[i].ai_var, 0);
    }
    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(numsq, 6);
    EXPECT_EQ(piecesowned, 3);
    EXPECT_EQ(ai_test, 0);
    EXPECT_EQ(ai_wait_timing, 1800);
    EXPECT_EQ(fast_spinner, 0);
    EXPECT_STREQ(data_dir, "./");
    EXPECT_STREQ(scr_shot_dir, "./");
    EXPECT_STREQ(music_dir, "./");
    EXPECT_STREQ(songtab[0], "main.it");
    EXPECT_STREQ(songtab[1], "main.it");
    EXPECT_STREQ(songtab[2], "wasted.it");
    EXPECT_STREQ(songtab[3], "win.it");
    EXPECT_STREQ(songtab[4], "lose.it");
    EXPECT_EQ(dumb_resampling_quality, 2);
    EXPECT_EQ(music_freq, 44100);
    EXPECT_EQ(music_buffer_size, 6144);
    EXPECT_EQ(enable_sound, 1);
    EXPECT_EQ(enable_music, 1);
    EXPECT_EQ(sound_vol, 127);
    EXPECT_EQ(music_vol, 60);
    EXPECT_EQ(default_screen_w, 640);
    EXPECT_EQ(default_screen_h, 480);
    EXPECT_EQ(prefer_windowed, 0);
    EXPECT_EQ(out.find("vorna.cfg:"), std::string::npos);  // nothing adjusted
}

TEST_F(Settings, ValuesAreReadIntoTheirVariables)
{
    write_cfg(
        "player3_name = Abcdefghijklmnopqrstuvwxy\n"
        "player3_ai = 4\n"
        "num_players = 5\nboard_size = 7\nhand_size = 6\nai_test = 1\n"
        "ai_wait_timing = 250\nfast_spinner = 7\n"
        "data_dir = /usr/share/vorna\nscr_shot_dir = shots/\nmusic_dir = music\n"
        "win_song = hooray.xm\nmusic_resampling_quality = 0\nmusic_freq = 30000\n"
        "music_buffer_size = 4096\nenable_sound = 0\nenable_music = 0\n"
        "sound_vol = 10\nmusic_vol = 0\nscreen_w = 800\nscreen_h = 600\nwindowed = 1\n");
    std::string out = read_settings();
    EXPECT_STREQ(player[3].name, "Abcdefghijklmnopqrstuvwxy");  // 25 characters: taken whole
    EXPECT_EQ(player[3].ai_var, 4);
    EXPECT_EQ(numplayers, 5);
    EXPECT_EQ(numsq, 7);
    EXPECT_EQ(piecesowned, 6);
    EXPECT_EQ(ai_test, 1);
    EXPECT_EQ(ai_wait_timing, 250);
    EXPECT_EQ(fast_spinner, 1);
    EXPECT_STREQ(data_dir, "/usr/share/vorna");
    EXPECT_STREQ(scr_shot_dir, "shots/");
    EXPECT_STREQ(music_dir, "music");
    EXPECT_STREQ(songtab[3], "hooray.xm");
    EXPECT_EQ(dumb_resampling_quality, 0);
    EXPECT_EQ(music_freq, 30000);
    EXPECT_EQ(music_buffer_size, 4096);
    EXPECT_EQ(enable_sound, 0);
    EXPECT_EQ(enable_music, 0);
    EXPECT_EQ(sound_vol, 10);
    EXPECT_EQ(music_vol, 0);
    EXPECT_EQ(default_screen_w, 800);
    EXPECT_EQ(default_screen_h, 600);
    EXPECT_EQ(prefer_windowed, 1);
    EXPECT_EQ(out.find("vorna.cfg:"), std::string::npos);
}

TEST_F(Settings, ValuesTheGameCannotHoldAreAdjustedWithOneLineEach)
{
    std::string long_name(40, 'n');
    std::string long_dir(300, 'd');
    std::string long_song(60, 's');
    write_cfg("player2_name = " + long_name + "\nplayer5_ai = 9\nplayer6_ai = -1\n" +
              "num_players = 9\nboard_size = 20\nhand_size = 1\n" + "data_dir = " + long_dir +
              "\n" + "lose_song = " + long_song + "\n");
    std::string out = read_settings();
    EXPECT_EQ(strlen(player[2].name), 25u);
    EXPECT_EQ(std::string(player[2].name), long_name.substr(0, 25));
    EXPECT_EQ(player[5].ai_var, 0);
    EXPECT_EQ(player[6].ai_var, 0);
    EXPECT_EQ(numplayers, 6);
    EXPECT_EQ(numsq, 12);
    EXPECT_EQ(piecesowned, 3);
    EXPECT_EQ(strlen(data_dir), 199u);
    EXPECT_EQ(strlen(songtab[4]), 44u);

    const char* keys[] = {"player2_name", "player5_ai", "player6_ai", "num_players", "board_size",
                          "hand_size",    "data_dir",   "lose_song"};
    int lines = 0;
    for (const char* k : keys) {
        std::string tag = std::string("vorna.cfg: ") + k + " ";
        size_t at = out.find(tag);
        EXPECT_NE(at, std::string::npos) << k;
        EXPECT_EQ(out.find(tag, at + 1), std::string::npos) << k << " reported twice";
    }
    for (char ch : out) lines += ch == '\n';
    EXPECT_EQ(lines, 8 + 1);  // one per adjusted key, then "got startup values"
}

TEST_F(Settings, SmallValuesAreRaisedToTheLeastTheGameOffers)
{
    write_cfg("num_players = 0\nboard_size = 3\nhand_size = 8\nmusic_vol = 400\n");
    read_settings();
    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(numsq, 4);
    EXPECT_EQ(piecesowned, 7);
    EXPECT_EQ(music_vol, 255);
}

}  // namespace
