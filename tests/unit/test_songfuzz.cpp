// Songs that are cut short or damaged never reach a loader that would run
// off their end: every cut of a good file is refused, and damaged files
// either pass the structure check and load and play, or are refused. Run
// under the sanitizers (make soak) this shakes out faults in the loaders.
// Bounded by a number of cases per file; the seed and the number: see
// fuzz_budget.h.
#include <aldumb.h>
#include <allegro.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "screen.h"
#include "dsound.h"
#include "fuzz_budget.h"
#include "musiccheck.h"
#include "temp_folder.h"

namespace {

typedef std::vector<unsigned char> bytes;

void le16(bytes& b, unsigned v) { b.push_back(v & 255); b.push_back((v >> 8) & 255); }
void le32(bytes& b, uint32_t v) { le16(b, v & 0xffff); le16(b, v >> 16); }
void be16(bytes& b, unsigned v) { b.push_back((v >> 8) & 255); b.push_back(v & 255); }
void be32(bytes& b, uint32_t v) { be16(b, v >> 16); be16(b, v & 0xffff); }
void text(bytes& b, const char* s, size_t len)
{
    for (size_t i = 0; i < len; i++) b.push_back(i < strlen(s) ? s[i] : 0);
}
void pad_to(bytes& b, size_t n) { if (b.size() < n) b.resize(n, 0); }

// A square wave of n 8-bit signed values.
void wave8(bytes& b, int n)
{
    for (int i = 0; i < n; i++) b.push_back((i / 8) % 2 ? 0x40 : 0xC0);
}

// Small songs of each format, one instrument playing one note.
bytes tiny_mod()
{
    bytes b;
    text(b, "tiny", 20);
    for (int s = 0; s < 31; s++) {
        text(b, "", 22);
        be16(b, s == 0 ? 32 : 0);  // length in words
        b.push_back(0);
        b.push_back(s == 0 ? 64 : 0);
        be16(b, 0);
        be16(b, 1);
    }
    b.push_back(1);    // song length
    b.push_back(127);
    for (int k = 0; k < 128; k++) b.push_back(0);
    text(b, "M.K.", 4);
    for (int row = 0; row < 64; row++)
        for (int ch = 0; ch < 4; ch++) {
            bool note = row % 8 == 0 && ch == 0;
            b.push_back(0);
            b.push_back(note ? 214 : 0);  // period of C-3
            b.push_back(note ? 0x10 : 0); // sample 1
            b.push_back(0);
        }
    wave8(b, 64);
    return b;
}

bytes tiny_s3m()
{
    bytes b;
    text(b, "tiny", 28);
    b.push_back(0x1a);
    b.push_back(16);
    le16(b, 0);
    le16(b, 2);  // orders
    le16(b, 1);  // instruments
    le16(b, 1);  // patterns
    le16(b, 0);
    le16(b, 0x1320);
    le16(b, 2);
    text(b, "SCRM", 4);
    b.push_back(64);
    b.push_back(6);
    b.push_back(125);
    b.push_back(0xb0);
    b.push_back(0);
    b.push_back(0);  // no panning table
    pad_to(b, 0x40);
    for (int c = 0; c < 32; c++) b.push_back(c < 4 ? c : 255);
    b.push_back(0);
    b.push_back(255);
    le16(b, 0x70 / 16);   // instrument at 0x70
    le16(b, 0xC0 / 16);   // pattern at 0xC0
    pad_to(b, 0x70);
    b.push_back(1);
    text(b, "", 12);
    uint32_t seg = 0x200 / 16;
    b.push_back((seg >> 16) & 255);
    le16(b, seg & 0xffff);
    le32(b, 64);
    le32(b, 0);
    le32(b, 0);
    b.push_back(64);
    b.push_back(0);
    b.push_back(0);
    b.push_back(0);
    le32(b, 8363);
    pad_to(b, 0x70 + 0x30);
    text(b, "square", 28);
    text(b, "SCRS", 4);
    pad_to(b, 0xC0);
    bytes pat;
    for (int row = 0; row < 64; row++) {
        if (row % 8 == 0) {
            pat.push_back(0x20);  // channel 0: note and instrument
            pat.push_back(0x40);  // C-4
            pat.push_back(1);
        }
        pat.push_back(0);
    }
    le16(b, (unsigned)pat.size() + 2);
    b.insert(b.end(), pat.begin(), pat.end());
    pad_to(b, 0x200);
    for (int i = 0; i < 64; i++) b.push_back((i / 8) % 2 ? 0xC0 : 0x40);  // unsigned
    return b;
}

bytes tiny_xm()
{
    bytes b;
    text(b, "Extended Module: ", 17);
    text(b, "tiny", 20);
    b.push_back(0x1a);
    text(b, "vorna test", 20);
    le16(b, 0x0104);
    le32(b, 276);
    le16(b, 1);   // song length
    le16(b, 0);
    le16(b, 4);   // channels
    le16(b, 1);   // patterns
    le16(b, 1);   // instruments
    le16(b, 1);
    le16(b, 6);
    le16(b, 125);
    for (int k = 0; k < 256; k++) b.push_back(0);
    bytes pat;
    for (int row = 0; row < 64; row++)
        for (int ch = 0; ch < 4; ch++) {
            if (row % 8 == 0 && ch == 0) {
                pat.push_back(0x83);  // note and instrument
                pat.push_back(49);
                pat.push_back(1);
            } else {
                pat.push_back(0x80);
            }
        }
    le32(b, 9);
    b.push_back(0);
    le16(b, 64);
    le16(b, (unsigned)pat.size());
    b.insert(b.end(), pat.begin(), pat.end());
    size_t ins = b.size();
    le32(b, 263);
    text(b, "square", 22);
    b.push_back(0);
    le16(b, 1);
    le32(b, 40);
    pad_to(b, ins + 263);
    le32(b, 64);  // length
    le32(b, 0);
    le32(b, 0);
    b.push_back(64);
    b.push_back(0);
    b.push_back(0);   // 8-bit, no loop
    b.push_back(128);
    b.push_back(0);
    b.push_back(0);
    text(b, "square", 22);
    int last = 0;  // delta coded
    for (int i = 0; i < 64; i++) {
        int v = (i / 8) % 2 ? 0x40 : -0x40;
        b.push_back((unsigned char)(v - last));
        last = v;
    }
    return b;
}

bytes tiny_midi()
{
    bytes b;
    text(b, "MThd", 4);
    be32(b, 6);
    be16(b, 0);
    be16(b, 1);
    be16(b, 96);
    bytes trk = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    text(b, "MTrk", 4);
    be32(b, (uint32_t)trk.size());
    b.insert(b.end(), trk.begin(), trk.end());
    return b;
}

// What the game does with a song's bytes: the module path, and a little of
// its playing; 1 when it loaded.
int load_and_play(const bytes& b)
{
    DUH* duh = read_module(b.data(), b.size());
    if (!duh) return 0;
    DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 1, 0);
    if (sr) {
        short out[2048];
        duh_render(sr, 16, 0, 1.0f, 65536.0f / 22050, 2048, out);
        duh_end_sigrenderer(sr);
    }
    unload_duh(duh);
    return 1;
}

// The MIDI path: the check, then Allegro's loader from a file.
int load_midi_bytes(const bytes& b, const std::string& path)
{
    if (!midi_file_ok(b.data(), b.size())) return 0;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
    MIDI* m = load_midi(path.c_str());
    if (!m) return 0;
    destroy_midi(m);
    return 1;
}

struct seedtyp {
    const char* name;
    bytes data;
    size_t structure;  // mutations fall in bytes 0 .. structure - 1
};

class SongFuzz : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        dumb_register_stdfiles();
        dumb_it_max_to_mix = 128;
    }
};

std::string song_dir()
{
    const char* d = getenv("VORNA_SONG_DIR");
    return d ? d : VORNA_GAME_DIR;
}

TEST_F(SongFuzz, CutAndDamagedSongsAreRefusedOrPlaySafely)
{
    std::vector<seedtyp> seeds = {{"mod", tiny_mod(), 0}, {"s3m", tiny_s3m(), 0}, {"xm", tiny_xm(), 0}};
    bytes it;
    ASSERT_TRUE(read_music_file((song_dir() + "/win.it").c_str(), it))
        << "no win.it in " << song_dir() << " (set VORNA_SONG_DIR)";
    seeds.push_back({"it", it, 0});
    for (auto& s : seeds) s.structure = std::min<size_t>(s.data.size(), 48 * 1024);

    // The loaders may leave files in the current folder: work in a fresh one.
    TempFolder work("songfuzz");
    ASSERT_TRUE(work.ok());
    ASSERT_TRUE(work.enter());

    fuzz_budget budget = fuzz_budget_of("damaged songs", 20261215, 400);
    std::mt19937 rng(budget.seed);
    for (auto& s : seeds) {
        // The good file loads and plays.
        ASSERT_EQ(load_and_play(s.data), 1) << s.name << " seed does not load";
        // Every cut is refused: near the start byte by byte, then spread.
        std::vector<size_t> cuts;
        for (size_t k = 0; k < std::min<size_t>(s.data.size(), 1400); k += 3) cuts.push_back(k);
        for (int k = 0; k < 60; k++) cuts.push_back(rng() % s.data.size());
        cuts.push_back(s.data.size() - 1);
        for (size_t cut : cuts) {
            bytes b(s.data.begin(), s.data.begin() + cut);
            EXPECT_EQ(load_and_play(b), 0) << s.name << " cut to " << cut << " bytes was loaded";
        }
        // Damaged bytes in the headers, tables and patterns.
        int loaded = 0, tried = 0;
        for (long k = 0; k < budget.cases; k++, tried++) {
            bytes b = s.data;
            int hits = 1 + rng() % 6;
            for (int h = 0; h < hits; h++) {
                size_t at = rng() % s.structure;
                switch (rng() % 4) {
                case 0: b[at] = (unsigned char)rng(); break;
                case 1: b[at] = 0xFF; break;
                case 2: b[at] = 0; break;
                default: b[at] ^= (unsigned char)(1u << (rng() % 8)); break;
                }
            }
            loaded += load_and_play(b);
        }
        printf("%s: %zu cuts refused; %d of %d damaged files passed the check and played\n",
               s.name, cuts.size(), loaded, tried);
    }

    // Nothing a song was checked for was left in the folder by a loader.
    EXPECT_NE(access("dupentry.txt", F_OK), 0) << "a loader wrote dupentry.txt";
    unlink("dupentry.txt");

    // MIDI: the check and Allegro's loader.
    std::string path = work / "song.mid";
    bytes mid = tiny_midi();
    ASSERT_EQ(load_midi_bytes(mid, path), 1);
    for (size_t cut = 0; cut < mid.size(); cut++)
        EXPECT_FALSE(midi_file_ok(mid.data(), cut)) << "MIDI cut to " << cut;
    for (int k = 0; k < 300; k++) {
        bytes b = mid;
        b[rng() % b.size()] = (unsigned char)rng();
        load_midi_bytes(b, path);
    }
}

}  // namespace
