// Fuzzing the files a player can put beside the game: the settings file,
// the pictures and the sounds are cut, bit-flipped and spliced, and every
// result goes through the game's readers (and, when the datafile check
// passes it, through the library's loader). Built with AddressSanitizer and
// UBSan by `make soak`; a hang is caught by an alarm.
//
// Time spent per file kind: VORNA_FUZZ_SECONDS (default 3). The data files
// are taken from VORNA_FUZZ_DATA, or the game folder of this build.
#include <allegro.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "screen.h"
#include "datafile_fixture.h"
#include "qfe.h"
#include "settingsfile.h"
#include "vorna.h"

namespace {

const char* representative_cfg =
    "[main]\n"
    "# Settings of Vorna\n"
    "player0_name = nobody\nplayer1_name = Brannock\nplayer1_ai = 0\n"
    "player2_name = Fat Marmot\nplayer2_ai = 2\nplayer3_name = Master Ree\nplayer3_ai = 4\n"
    "player4_name = Velmog\nplayer5_name = Big Pim\nplayer6_name = Dr Q\n"
    "num_players = 3\nboard_size = 7\nhand_size = 5\nai_test = 0\nai_wait_timing = 900\n"
    "fast_spinner = 1\ndata_dir = ./\nscr_shot_dir = shots/\nmusic_dir = ./\n"
    "default_song = main.it\ntitle_song = main.it\ncredits_song = wasted.it\n"
    "win_song = win.it\nlose_song = lose.it\nmusic_resampling_quality = 1\n"
    "music_freq = 44100\nmusic_buffer_size = 6144\nenable_sound = 1\nenable_music = 0\n"
    "sound_vol = 127\nmusic_vol = 60\nscreen_w = 800\nscreen_h = 600\nwindowed = 1\n";

double budget()
{
    const char* s = getenv("VORNA_FUZZ_SECONDS");
    double v = s ? atof(s) : 3;
    return v > 0 ? v : 3;
}

std::string data_dir_of_build()
{
    const char* s = getenv("VORNA_FUZZ_DATA");
    return s && *s ? s : VORNA_GAME_DIR;
}

double now()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// One random damage: a cut, flipped bits, a run of random bytes, a piece of
// the file spliced in elsewhere, or an extreme number written over four
// bytes.
bytes_t mutate(const bytes_t& in)
{
    bytes_t b = in;
    if (b.empty()) return b;
    size_t n = b.size();
    switch (rand() % 5) {
    case 0:
        b.resize(rand() % n);
        break;
    case 1:
        for (int i = 0, k = 1 + rand() % 8; i < k; i++) b[rand() % n] ^= (unsigned char)(1 << (rand() % 8));
        break;
    case 2: {
        size_t at = rand() % n, len = 1 + rand() % 64;
        for (size_t i = at; i < at + len && i < n; i++) b[i] = (unsigned char)rand();
        break;
    }
    case 3: {
        size_t from = rand() % n, len = rand() % (n - from + 1), to = rand() % n;
        if (len > 4096) len = 4096;
        bytes_t piece(in.begin() + from, in.begin() + from + len);
        b.insert(b.begin() + to, piece.begin(), piece.end());
        break;
    }
    default: {
        static const long extremes[] = {0, -1, 1, 0x7FFFFFFFL, -0x7FFFFFFFL - 1, 0xFFFF, 30000, 113, -5};
        if (n >= 4) set32(b, rand() % (n - 3), extremes[rand() % 9]);
        break;
    }
    }
    return b;
}

class Fuzz : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    void SetUp() override
    {
        char tmpl[] = "/tmp/vorna_fuzzXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_NE(getcwd(oldcwd, sizeof oldcwd), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        srand((unsigned)time(nullptr));
    }
    void TearDown() override
    {
        alarm(0);
        set_config_file("/dev/null");
        EXPECT_EQ(chdir(oldcwd), 0);
        std::string cmd = "rm -rf " + dir;
        EXPECT_EQ(system(cmd.c_str()), 0);
    }

    // Runs datafiles made from `seed` through the check and, when it
    // passes, through the library's loader, for `seconds`. Returns the
    // number accepted.
    int datafiles(const bytes_t& seed, double seconds, int* tries)
    {
        int accepted = 0;
        double end = now() + seconds;
        *tries = 0;
        while (now() < end) {
            bytes_t b = mutate(seed);
            if (rand() % 4 == 0) b = mutate(b);
            fix_write("fuzz.dat", b);
            alarm(60);  // a hang ends the run here
            datobj_info info[4];
            char why[200];
            int n = datafile_check_objects("fuzz.dat", info, 4, why, sizeof why);
            ++*tries;
            if (n < 0) continue;
            accepted++;
            set_color_depth(32);
            DATAFILE* d = load_datafile("fuzz.dat");
            EXPECT_NE(d, nullptr) << "the check passed a file the loader refuses";
            if (!d) continue;
            int count = 0;
            while (d[count].type != DAT_END) count++;
            EXPECT_EQ(count, n);
            unload_datafile(d);
        }
        alarm(0);
        return accepted;
    }

    std::string dir;
    char oldcwd[1024];
};

TEST_F(Fuzz, SettingsFile)
{
    const bytes_t seed(representative_cfg, representative_cfg + strlen(representative_cfg));
    double end = now() + budget();
    int tries = 0;
    while (now() < end) {
        bytes_t b = mutate(seed);
        for (int k = rand() % 3; k > 0; k--) b = mutate(b);
        if (rand() % 10 == 0) {
            // Now and then a file of random bytes, as a damaged disk leaves.
            b.resize(rand() % 65536);
            for (unsigned char& c : b) c = (unsigned char)rand();
        }
        fix_write("vorna.cfg", b);
        alarm(20);
        testing::internal::CaptureStdout();
        getstartupvals();
        gamesetup_apply(board_size_index(numsq));
        playersetup_apply(1, player[1].ai_var);
        save_settings();
        testing::internal::GetCapturedStdout();
        tries++;
        ASSERT_TRUE(numsq >= 4 && numsq <= MAX_NUMSQ) << numsq;
        ASSERT_TRUE(numplayers >= 2 && numplayers <= MAX_PLAYERS) << numplayers;
        ASSERT_TRUE(piecesowned >= 3 && piecesowned <= MAX_HAND) << piecesowned;
        for (int i = 0; i <= MAX_PLAYERS; i++) ASSERT_LT(strlen(player[i].name), sizeof player[i].name);
    }
    alarm(0);
    printf("%d settings files read\n", tries);
}

TEST_F(Fuzz, Pictures)
{
    bytes_t packed = fix_read(data_dir_of_build() + "/vorna2.dat");
    ASSERT_FALSE(packed.empty()) << "no vorna2.dat in " << data_dir_of_build();
    int tries_packed, tries_plain;
    int a = datafiles(packed, budget() / 2, &tries_packed);
    int b = datafiles(fix_unpacked(packed), budget() / 2, &tries_plain);
    printf("vorna2.dat: %d of %d packed and %d of %d plain files passed the check\n", a, tries_packed, b,
           tries_plain);
}

TEST_F(Fuzz, Sounds)
{
    bytes_t sounds = fix_read(data_dir_of_build() + "/sounds.dat");
    ASSERT_FALSE(sounds.empty()) << "no sounds.dat in " << data_dir_of_build();
    int tries;
    int a = datafiles(sounds, budget(), &tries);
    printf("sounds.dat: %d of %d files passed the check\n", a, tries);
}

}  // namespace
