// Fuzzing the files a player can put beside the game: the settings file,
// the pictures and the sounds are cut, bit-flipped and spliced, and every
// result goes through the game's readers (and, when the datafile check
// passes it, through the library's loader). Built with AddressSanitizer and
// UBSan by `make fuzz`; a hang is caught by an alarm.
//
// The number of cases and the seed: see fuzz_budget.h. The data files are
// taken from VORNA_FUZZ_DATA, or the game folder of this build.
#include <allegro.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen.h"
#include "datafile_fixture.h"
#include "fuzz_budget.h"
#include "qfe.h"
#include "temp_folder.h"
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

std::string data_dir_of_build()
{
    const char* s = getenv("VORNA_FUZZ_DATA");
    return s && *s ? s : VORNA_GAME_DIR;
}

// Where the bytes of one damage land: anywhere in the n bytes, or, half
// the time when the offsets of the fields a reader trusts are known, all on
// one of those fields.
struct aim {
    size_t n, field;
    bool aimed;
    aim(size_t n_, const std::vector<size_t>* fields) : n(n_), field(0), aimed(false)
    {
        if (fields && !fields->empty() && rand() % 2) {
            field = (*fields)[rand() % fields->size()];
            aimed = field < n;
        }
    }
    size_t operator()() const
    {
        if (aimed) {
            size_t at = field + rand() % 4;
            if (at < n) return at;
        }
        return rand() % n;
    }
};

// One random damage: a cut, flipped bits, a run of random bytes, a piece of
// the file spliced in elsewhere, or an extreme number written over four
// bytes.
bytes_t mutate(const bytes_t& in, const std::vector<size_t>* fields = nullptr)
{
    bytes_t b = in;
    if (b.empty()) return b;
    size_t n = b.size();
    aim where(n, fields);
    switch (rand() % 5) {
    case 0:
        b.resize(where());
        break;
    case 1:
        for (int i = 0, k = 1 + rand() % 8; i < k; i++) b[where()] ^= (unsigned char)(1 << (rand() % 8));
        break;
    case 2: {
        size_t at = where(), len = 1 + rand() % (where.aimed ? 4 : 64);
        for (size_t i = at; i < at + len && i < n; i++) b[i] = (unsigned char)rand();
        break;
    }
    case 3: {
        size_t from = rand() % n, len = rand() % (n - from + 1), to = where();
        if (len > 4096) len = 4096;
        bytes_t piece(in.begin() + from, in.begin() + from + len);
        b.insert(b.begin() + to, piece.begin(), piece.end());
        break;
    }
    default: {
        static const long extremes[] = {0, -1, 1, 0x7FFFFFFFL, -0x7FFFFFFFL - 1, 0xFFFF, 30000, 113, -5};
        if (n >= 4) set32(b, std::min(where(), n - 4), extremes[rand() % 9]);
        break;
    }
    }
    return b;
}

long be32_at(const bytes_t& b, size_t at)
{
    return (long)(int)(((unsigned)b[at] << 24) | ((unsigned)b[at + 1] << 16) | ((unsigned)b[at + 2] << 8) | b[at + 3]);
}

// Where each top-level object of the plain datafile `plain` starts (its
// first property), where its type is, and where its data starts and ends.
struct object_span {
    size_t start, type, data, end;
};

std::vector<object_span> objects_of(const bytes_t& plain)
{
    std::vector<object_span> v;
    size_t at = 12;
    long count = plain.size() >= 12 ? be32_at(plain, 8) : 0;
    for (long i = 0; i < count && at + 4 <= plain.size(); i++) {
        object_span o;
        o.start = at;
        while (at + 12 <= plain.size() && be32_at(plain, at) == DATCHECK_ID('p', 'r', 'o', 'p')) {
            long len = be32_at(plain, at + 8);
            if (len < 0 || len > (long)(plain.size() - at - 12)) return v;
            at += 12 + len;
        }
        if (at + 12 > plain.size()) break;
        long packed = be32_at(plain, at + 4);
        if (packed < 0 || packed > (long)(plain.size() - at - 12)) break;
        o.type = at;
        o.data = at + 12;
        at += 12 + packed;
        o.end = at;
        v.push_back(o);
    }
    return v;
}

// A small datafile of some of the objects of the plain datafile `plain`
// (objects `which`, in that order), with the offsets of the fields the
// readers trust: each object's type and sizes and the header of its data.
struct sample_file {
    bytes_t bytes;
    std::vector<size_t> fields;
};

sample_file sample_of(const bytes_t& plain, const std::vector<int>& which)
{
    std::vector<object_span> spans = objects_of(plain);
    sample_file s;
    s.bytes = {'s', 'l', 'h', '.', 'A', 'L', 'L', '.'};
    put32(s.bytes, (long)which.size());
    s.fields = {8};
    for (int k : which) {
        if (k < 0 || k >= (int)spans.size()) continue;
        const object_span& o = spans[k];
        size_t base = s.bytes.size();
        s.bytes.insert(s.bytes.end(), plain.begin() + o.start, plain.begin() + o.end);
        for (size_t p = o.start; p < o.type; p += 12 + be32_at(plain, p + 8)) s.fields.push_back(base + p - o.start + 8);
        for (size_t f : {0, 4, 8, 12, 14, 16, 18}) s.fields.push_back(base + o.type - o.start + f);
    }
    return s;
}

// The datafile `plain` packed as the game's own files are.
bytes_t packed_form(const bytes_t& plain)
{
    PACKFILE* f = pack_fopen("packed.dat", F_WRITE_PACKED);
    if (!f) return {};
    pack_fwrite(plain.data() + 4, (long)plain.size() - 4, f);
    pack_fclose(f);
    bytes_t b = fix_read("packed.dat");
    unlink("packed.dat");
    return b;
}

// The picture read holds the pixels of the file's bytes [at, end) (a
// picture header, then red, green and blue of each pixel, row by row): a
// picture cut short shows its missing pixels as whatever the loader had.
::testing::AssertionResult same_pixels(BITMAP* bmp, const bytes_t& f, size_t at, size_t end)
{
    if (bitmap_color_depth(bmp) != 32 || be32_at(f, at) >> 16 != 32) return ::testing::AssertionSuccess();
    size_t p = at + 6;
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++, p += 3) {
            if (p + 3 > end) return ::testing::AssertionFailure() << "the picture's pixels end at row " << y;
            int c = getpixel(bmp, x, y);
            if (getr32(c) != f[p] || getg32(c) != f[p + 1] || getb32(c) != f[p + 2])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs from the file";
        }
    return ::testing::AssertionSuccess();
}

// The sound read holds the samples of the file's bytes [at, end) (a header
// of eight bytes, then the samples, 16-bit ones low byte first).
::testing::AssertionResult same_sound(SAMPLE* smp, const bytes_t& f, size_t at, size_t end)
{
    size_t bytes = (size_t)smp->len * (smp->stereo ? 2 : 1) * (smp->bits / 8);
    if (at + 8 + bytes > end) return ::testing::AssertionFailure() << "the sound's samples end early";
    const unsigned char* mem = (const unsigned char*)smp->data;
    for (size_t k = 0; k < bytes; k++)
        if (mem[k] != f[at + 8 + k]) return ::testing::AssertionFailure() << "sample byte " << k << " differs";
    return ::testing::AssertionSuccess();
}

class Fuzz : public InTempFolder {
protected:
    Fuzz() : InTempFolder("fuzz") {}
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    void TearDown() override
    {
        alarm(0);
        set_config_file("/dev/null");
    }

    // Reads one datafile as the game does: the check and, when it passes,
    // the library's loader. The loader must read every file the check
    // passes, and find the objects the check reported: their number, their
    // types, each picture's size and each sample's length and format.
    // Returns the check's count (-1 when it refused the file).
    int read_datafile(const bytes_t& b)
    {
        fix_write("fuzz.dat", b);
        alarm(60);  // a hang ends the run here
        datobj_info info[MAX_INFO];
        char why[200];
        int n = datafile_check_objects("fuzz.dat", info, MAX_INFO, why, sizeof why);
        if (n < 0) {
            alarm(0);
            return n;
        }
        set_color_depth(32);
        DATAFILE* d = load_datafile("fuzz.dat");
        alarm(0);
        EXPECT_NE(d, nullptr) << "the check passed a file the loader refuses";
        if (!d) return n;
        int count = 0;
        while (d[count].type != DAT_END) count++;
        EXPECT_EQ(count, n);
        // What the file holds for each object, to compare with what was
        // read (objects packed one by one are not compared).
        bytes_t plain = fix_unpacked(b);
        std::vector<object_span> spans = objects_of(plain);
        for (int i = 0; i < count && i < n && i < MAX_INFO; i++) {
            SCOPED_TRACE("object " + std::to_string(i));
            EXPECT_EQ(d[i].type, info[i].type);
            if (d[i].type == DAT_BITMAP) {
                BITMAP* bmp = (BITMAP*)d[i].dat;
                EXPECT_EQ(bmp->w, info[i].w);
                EXPECT_EQ(bmp->h, info[i].h);
                if (i < (int)spans.size() && be32_at(plain, spans[i].type + 8) >= 0) {
                    EXPECT_TRUE(same_pixels(bmp, plain, spans[i].data, spans[i].end));
                }
            } else if (d[i].type == DAT_SAMPLE) {
                SAMPLE* smp = (SAMPLE*)d[i].dat;
                EXPECT_EQ((long)smp->len, info[i].samp_len);
                EXPECT_EQ(smp->bits, info[i].samp_bits);
                EXPECT_EQ(smp->stereo ? 2 : 1, info[i].samp_channels);
                EXPECT_EQ(smp->freq, info[i].samp_freq);
                if (i < (int)spans.size() && be32_at(plain, spans[i].type + 8) >= 0) {
                    EXPECT_TRUE(same_sound(smp, plain, spans[i].data, spans[i].end));
                }
            }
        }
        unload_datafile(d);
        return n;
    }

    struct tally {
        long tries = 0, accepted = 0;
    };

    // Reads `cases` damaged copies of `good` (damaged at its `fields` half
    // the time when they are given).
    void datafiles(const bytes_t& good, const std::vector<size_t>* fields, long cases, tally& t)
    {
        for (long k = 0; k < cases && !HasFailure(); k++) {
            bytes_t b = mutate(good, fields);
            if (rand() % 4 == 0) b = mutate(b, fields);
            t.tries++;
            if (read_datafile(b) >= 0) t.accepted++;
        }
    }

    // The real file `name` of the game folder passes the check whole and
    // reads as checked; a small datafile of its objects `which`, plain and
    // packed, is then damaged `cases` times (times VORNA_FUZZ_SCALE) in
    // each form. Damage of both kinds must come up: some the check
    // refuses, some it lets through to the loader.
    void fuzz_real_file(const char* name, const std::vector<int>& which, unsigned fixed_seed, long cases)
    {
        bytes_t real = fix_read(data_dir_of_build() + "/" + name);
        ASSERT_FALSE(real.empty()) << "no " << name << " in " << data_dir_of_build();
        int objects = read_datafile(real);
        ASSERT_GT(objects, 0) << "the check refuses the real " << name;
        ASSERT_FALSE(HasFailure());
        sample_file plain = sample_of(fix_unpacked(real), which);
        bytes_t packed = packed_form(plain.bytes);
        ASSERT_EQ(read_datafile(plain.bytes), (int)which.size()) << "a sample of " << name;
        ASSERT_EQ(read_datafile(packed), (int)which.size()) << "a packed sample of " << name;

        fuzz_budget budget = fuzz_budget_of(name, fixed_seed, cases);
        srand(budget.seed);
        tally p, q;
        datafiles(packed, nullptr, budget.cases, p);
        datafiles(plain.bytes, &plain.fields, budget.cases, q);
        printf("%s: %ld of %ld packed and %ld of %ld plain damaged samples passed the check\n", name,
               p.accepted, p.tries, q.accepted, q.tries);
        EXPECT_GT(p.accepted + q.accepted, 0) << "the check refused every damaged file";
        EXPECT_GT(p.tries + q.tries - p.accepted - q.accepted, 0) << "the check passed every damaged file";
    }

    static const int MAX_INFO = 128;
};

TEST_F(Fuzz, SettingsFile)
{
    const bytes_t good(representative_cfg, representative_cfg + strlen(representative_cfg));
    fuzz_budget budget = fuzz_budget_of("vorna.cfg", 20261216, 200);
    srand(budget.seed);
    long tries = 0;
    for (; tries < budget.cases; tries++) {
        bytes_t b = mutate(good);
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
        ASSERT_TRUE(numsq >= 4 && numsq <= MAX_NUMSQ) << numsq;
        ASSERT_TRUE(numplayers >= 2 && numplayers <= MAX_PLAYERS) << numplayers;
        ASSERT_TRUE(piecesowned >= 3 && piecesowned <= MAX_HAND) << piecesowned;
        for (int i = 0; i <= MAX_PLAYERS; i++) ASSERT_LT(strlen(player[i].name), sizeof player[i].name);
    }
    alarm(0);
    printf("%ld settings files read\n", tries);
}

// The pictures: two of the game's own (a square and a narrower one).
TEST_F(Fuzz, Pictures)
{
    fuzz_real_file("vorna2.dat", {0, 4}, 20261217, 150);
}

// The sounds: two short samples and the table of the sounds.
TEST_F(Fuzz, Sounds)
{
    fuzz_real_file("sounds.dat", {13, 11, 21}, 20261218, 150);
}

}  // namespace
