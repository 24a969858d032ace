// Sound effects and music as the game drives them: the pan of an effect,
// the check of sounds.dat, the choice of songs by mood with its fallbacks,
// the restart of a song that has ended, and the volume line.
#include <allegro.h>
#include <dumb.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "screen.h"
#include "datafile_fixture.h"
#include "datcheck.h"
#include "dsound.h"
#include "musiccheck.h"
#include "qfe.h"
#include "temp_folder.h"
#include "vorna.h"

namespace {

std::string game_file(const char* name)
{
    return std::string(VORNA_GAME_DIR) + "/" + name;
}

bytes_t file_bytes(const std::string& path)
{
    return fix_read(path);
}

// A sample set as the game's: `samples` samples and one info object.
bytes_t sample_set(int samples)
{
    std::vector<fix_object> objs;
    for (int i = 0; i < samples; i++) objs.push_back(fix_sample(16, 64));
    objs.push_back(fix_raw(DATCHECK_DATA, "info"));
    return fix_datafile(objs);
}

int count_of(const std::string& s, const std::string& what)
{
    int n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) n++;
    return n;
}

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        // The silent drivers: songs load and play, nothing is heard.
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
        dumb_register_stdfiles();
    }

    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        snprintf(data_dir, sizeof data_dir, "%s", dir.c_str());
        enable_sound = enable_music = 1;
        music_vol = 60;
        ai_test = 0;
        numsq = 6;
        cur_mood = next_mood = 0;
        was_playing_song = 0;
        old_music_volume = 0;
        const char* names[5] = {"main.it", "title.it", "wasted.it", "win.it", "lose.it"};
        for (int i = 0; i < 5; i++) snprintf(songtab[i], MAX_SONG_LEN, "%s", names[i]);
    }
    void TearDown() override
    {
        stop_music();
        if (sounds) unload_datafile(sounds);
        sounds = nullptr;
    }
    void put(const std::string& name, const bytes_t& b)
    {
        fix_write(dir + "/" + name, b);
    }
    std::string captured(void (*f)())
    {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
    TempFolder tmp{"sound"};
    std::string dir = tmp.path();
};

TEST(SoundPan, FollowsTheBoardColumn)
{
    struct { int side, x, pan; } cases[] = {
        {6, 0, 37}, {6, 3, 127}, {6, 5, 187},  // the worked numbers
        {4, 0, 37}, {4, 2, 127}, {4, 3, 172},
        {5, 0, 55}, {5, 2, 127}, {5, 4, 199},  // odd side: centre column 2
        {12, 0, 37}, {12, 11, 202}};
    for (auto c : cases) {
        numsq = c.side;
        EXPECT_EQ(sound_pan(c.x), c.pan) << "side " << c.side << " column " << c.x;
    }
}

TEST_F(Sound, SampleFileIsCheckedBeforeUse)
{
    bytes_t full = sample_set(21);
    struct {
        const char* what;
        bytes_t bytes;
        bool loads;
        const char* says;
    } cases[] = {
        {"a full set", sample_set(21), true, "Sounds loaded from"},
        {"the game's own", file_bytes(game_file("sounds.dat")), true, "Sounds loaded from"},
        {"one sample short", sample_set(20), false, "Count = 20 (should be 21)"},
        {"one sample more", sample_set(22), false, "Count = 22 (should be 21)"},
        {"empty", {}, false, "Unable to open"},
        {"not a datafile", bytes_t(300, 'x'), false, "Unable to open"},
        {"cut short", bytes_t(full.begin(), full.begin() + full.size() - 10), false, "Unable to open"},
        {"pictures, not samples", fix_datafile(std::vector<fix_object>(22, fix_picture(2, 2))), false,
         "object 0 is not a sample"},
    };
    for (auto& c : cases) {
        put("sounds.dat", c.bytes);
        enable_sound = 1;
        std::string out = captured([] { load_sounds(); });
        EXPECT_EQ(sounds != nullptr, c.loads) << c.what;
        EXPECT_EQ(enable_sound, c.loads ? 1 : 0) << c.what;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.what << ": " << out;
        if (sounds) unload_datafile(sounds);
        sounds = nullptr;
    }
    // Effects switched off in the settings stay off with a good set.
    put("sounds.dat", sample_set(21));
    enable_sound = 0;
    captured([] { load_sounds(); });
    EXPECT_NE(sounds, nullptr);
    EXPECT_EQ(enable_sound, 0);
    unload_datafile(sounds);
    sounds = nullptr;

    // A missing file, and a folder that does not exist.
    unlink((dir + "/sounds.dat").c_str());
    std::string out = captured([] { load_sounds(); });
    EXPECT_NE(out.find("Unable to open \"" + dir + "/sounds.dat\" continuing without sounds."),
              std::string::npos) << out;
    snprintf(data_dir, sizeof data_dir, "%s/nowhere", dir.c_str());
    enable_sound = 1;
    out = captured([] { load_sounds(); });
    EXPECT_EQ(enable_sound, 0);
    EXPECT_NE(out.find("nowhere/sounds.dat"), std::string::npos) << out;
}

TEST_F(Sound, EffectsPlayOnlyWhenTheyCan)
{
    put("sounds.dat", sample_set(21));
    captured([] { load_sounds(); });
    ASSERT_NE(sounds, nullptr);
    // Out-of-range numbers, effects off and the test mode are silent and
    // safe; the rest plays (on the silent driver).
    for (int idx : {-1, 21, 1000}) do_sound(idx, 0, 0, 255);
    do_sound(0, 0, 0, 255);
    enable_sound = 0;
    do_sound(0, 0, 0, 255);
    enable_sound = 1;
    ai_test = 1;
    do_sound(0, 0, 0, 255);
    ai_test = 0;
    unload_datafile(sounds);
    sounds = nullptr;
    do_sound(0, 0, 0, 255);
}

TEST_F(Sound, MoodLoadsItsSongOrFallsBack)
{
    bytes_t song = file_bytes(game_file("win.it"));
    ASSERT_FALSE(song.empty());
    put("main.it", song);
    put("title.it", song);
    bytes_t cut(song.begin(), song.begin() + song.size() / 2);
    put("win.it", cut);
    put("lose.it", bytes_t(song.begin(), song.begin() + 100));

    std::string out = captured([] { set_mood(1); });
    EXPECT_NE(out.find("set_mood 1\nload Xm(" + dir + "/title.it)."), std::string::npos) << out;
    EXPECT_EQ(cur_mood, 1);
    EXPECT_EQ(next_mood, 1);

    // Mood 5 plays slot 0; asking again while it plays does nothing.
    out = captured([] { set_mood(5); });
    EXPECT_NE(out.find("load Xm(" + dir + "/main.it)."), std::string::npos) << out;
    was_playing_song = 1;
    EXPECT_EQ(captured([] { set_mood(5); }), "");

    // A cut song falls back to the default one.
    out = captured([] { set_mood(3); });
    EXPECT_NE(out.find("unable to load music file(" + dir + "/win.it).\nload Xm(" + dir + "/main.it)."),
              std::string::npos) << out;
    EXPECT_EQ(cur_mood, 3);
    EXPECT_TRUE(music_playing());

    // Nothing usable at all: two lines, no music, the game goes on.
    unlink((dir + "/main.it").c_str());
    out = captured([] { set_mood(4); });
    EXPECT_EQ(count_of(out, "unable to load music file("), 2) << out;
    EXPECT_NE(out.find("(" + dir + "/lose.it)"), std::string::npos);
    EXPECT_NE(out.find("(" + dir + "/main.it)"), std::string::npos);
    EXPECT_FALSE(music_playing());
    // No song is no end of a song: nothing is reloaded, frame after frame.
    out = captured([] {
        for (int i = 0; i < 50; i++) check_sound();
    });
    EXPECT_EQ(out.find("set_mood"), std::string::npos) << out;
    EXPECT_EQ(was_playing_song, 1);
}

TEST_F(Sound, NonMusicAndOverlongNamesFallBack)
{
    put("main.it", file_bytes(game_file("main.it")));
    // Not music at all: the game's own picture file under a song's name.
    put("title.it", file_bytes(game_file("vorna2.dat")));
    std::string out = captured([] { set_mood(1); });
    EXPECT_NE(out.find("unable to load music file(" + dir + "/title.it)."), std::string::npos) << out;
    EXPECT_NE(out.find("load Xm(" + dir + "/main.it)."), std::string::npos) << out;

    // A song name of 44 characters still fits; a folder so long that the
    // path does not fit is refused with a message, not cut.
    std::string name44(41, 'm');
    name44 += ".it";
    snprintf(songtab[3], MAX_SONG_LEN, "%s", name44.c_str());
    EXPECT_EQ(std::string(songtab[3]), name44);
    put(name44, file_bytes(game_file("win.it")));
    out = captured([] { set_mood(3); });
    EXPECT_NE(out.find("load Xm(" + dir + "/" + name44 + ")."), std::string::npos) << out;

    char path[MAX_DIR_LEN];
    std::string longdir(MAX_DIR_LEN - 20, 'd');
    snprintf(data_dir, sizeof data_dir, "%s", longdir.c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(song_path(path, sizeof path, 3), 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the name is too long"), std::string::npos) << out;
}

TEST_F(Sound, SilencedMusicKeepsTheMood)
{
    put("main.it", file_bytes(game_file("main.it")));
    put("title.it", file_bytes(game_file("main.it")));
    captured([] { set_mood(1); });
    ASSERT_EQ(cur_mood, 1);
    music_vol = 0;
    EXPECT_EQ(captured([] { set_mood(3); }), "");
    EXPECT_EQ(cur_mood, 1);
    music_vol = 60;
    enable_music = 0;
    EXPECT_EQ(captured([] { set_mood(4); }), "");
    EXPECT_EQ(cur_mood, 1);
    enable_music = 1;
    ai_test = 1;  // the unattended test mode
    EXPECT_EQ(captured([] { set_mood(5); }), "");
    EXPECT_EQ(cur_mood, 1);
    ai_test = 0;
    // reset_music reloads the mood last loaded.
    enable_music = 1;
    std::string out = captured([] { reset_music(); });
    EXPECT_NE(out.find("set_mood 1\nload Xm(" + dir + "/title.it)."), std::string::npos) << out;
    EXPECT_EQ(cur_mood, 1);
}

TEST_F(Sound, VolumeChangeIsPrintedOnce)
{
    put("main.it", file_bytes(game_file("main.it")));
    std::string out = captured([] {
        for (int i = 0; i < 5; i++) check_sound();
    });
    EXPECT_EQ(count_of(out, "volume change"), 1);
    EXPECT_NE(out.find("volume change 0 => 60.\n"), std::string::npos) << out;
    enable_music = 0;
    out = captured([] {
        for (int i = 0; i < 20; i++) check_sound();
    });
    EXPECT_EQ(out, "volume change 60 => 0.\n");
}

TEST_F(Sound, EndedSongIsReloadedOncePerEnd)
{
    put("main.it", file_bytes(game_file("main.it")));
    captured([] { set_mood(5); });
    ASSERT_TRUE(music_player_running()) << "no module player on the silent driver";
    std::string out = captured([] { check_sound(); });
    ASSERT_EQ(was_playing_song, 1);

    // The loop point: one "song died!"-style end, one reload from the start.
    my_dumb_song_over = 1;
    out = captured([] { check_sound(); });
    EXPECT_EQ(count_of(out, "song ended!"), 1) << out;
    EXPECT_EQ(count_of(out, "set_mood 5\nload Xm("), 1) << out;
    EXPECT_EQ(my_dumb_song_over, 0);

    // A song that ends again at once is not reloaded on every frame.
    out = captured([] {
        for (int i = 0; i < 30; i++) {
            my_dumb_song_over = 1;
            check_sound();
        }
    });
    EXPECT_EQ(count_of(out, "set_mood"), 0) << out;
    // Once it has been seen playing, its next end reloads it again.
    my_dumb_song_over = 0;
    captured([] { check_sound(); });
    EXPECT_EQ(was_playing_song, 1);
    my_dumb_song_over = 1;
    out = captured([] { check_sound(); });
    EXPECT_EQ(count_of(out, "set_mood 5"), 1) << out;

    // The callback marks the end and keeps the player going.
    my_dumb_song_over = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(my_endsong_callback(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "song died!\n");
    EXPECT_EQ(my_dumb_song_over, 1);
}

}  // namespace
