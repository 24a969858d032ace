// sounds.dat as the game loads it: 21 playable samples in a fixed order and
// one extra object, each sample clean enough to play at any volume.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class SoundData : public ::testing::Test {
protected:
    static DATAFILE *dat;

    static void SetUpTestSuite() {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        dat = load_datafile(VORNA_GAME_DIR "/sounds.dat");
    }
    static void TearDownTestSuite() {
        if (dat) unload_datafile(dat);
        dat = nullptr;
    }

    static int count() {
        int n = 0;
        while (dat[n].type != DAT_END) n++;
        return n;
    }
};

DATAFILE *SoundData::dat = nullptr;

// Allegro keeps 16-bit samples unsigned, centred on 0x8000.
int value(const SAMPLE *s, unsigned long i) {
    return (int)((const unsigned short *)s->data)[i] - 0x8000;
}

TEST_F(SoundData, HoldsTwentyOneSamplesAndOneExtraObject) {
    ASSERT_NE(dat, nullptr) << "cannot load " VORNA_GAME_DIR "/sounds.dat";
    // The game refuses a file whose object count minus one is not 21.
    EXPECT_EQ(count(), 22);
    for (int i = 0; i < 21 && i < count(); i++) {
        EXPECT_EQ(dat[i].type, DAT_SAMPLE) << "object " << i;
        // Objects are sorted by name in the file: the names carry the number.
        char want[8];
        std::snprintf(want, sizeof want, "S%02d_", i);
        const char *name = get_datafile_property(&dat[i], DAT_ID('N', 'A', 'M', 'E'));
        EXPECT_EQ(std::strncmp(name, want, 4), 0) << "object " << i << " is " << name;
    }
    if (count() == 22) {
        EXPECT_NE(dat[21].type, DAT_SAMPLE);
        ASSERT_GT(dat[21].size, 0);
        std::string text((const char *)dat[21].dat, dat[21].size);
        EXPECT_NE(text.find("Vorna sound effects"), std::string::npos);
    }
}

TEST_F(SoundData, EverySampleIsShortCleanAndAudible) {
    ASSERT_NE(dat, nullptr);
    ASSERT_GE(count(), 21);
    for (int i = 0; i < 21; i++) {
        SCOPED_TRACE("sample " + std::to_string(i));
        ASSERT_EQ(dat[i].type, DAT_SAMPLE);
        const SAMPLE *s = (const SAMPLE *)dat[i].dat;
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo, 0);
        EXPECT_GE(s->freq, 22050);
        ASSERT_GT(s->len, 0ul);
        EXPECT_LT((double)s->len / s->freq, 1.5);

        int peak = 0, full = 0;
        double sum2 = 0;
        for (unsigned long k = 0; k < s->len; k++) {
            int v = std::abs(value(s, k));
            peak = std::max(peak, v);
            if (v >= 32767) full++;
            sum2 += (double)v * v;
        }
        EXPECT_EQ(full, 0) << "samples at full scale";
        // Normalised to about -1 dBFS (0.89 of full scale).
        EXPECT_GT(peak, 0.80 * 32768);
        EXPECT_LT(peak, 0.95 * 32768);
        double rms = std::sqrt(sum2 / s->len) / 32768.0;
        EXPECT_GT(rms, 0.05) << "too quiet beside the others";

        // Faded in and out over a few milliseconds: no click when it starts
        // or stops.  Within the first and the last millisecond the level
        // stays well below the peak.
        unsigned long edge = std::min<unsigned long>(s->len, s->freq / 1000);
        int head = 0, tailpeak = 0;
        for (unsigned long k = 0; k < edge; k++) {
            head = std::max(head, std::abs(value(s, k)));
            tailpeak = std::max(tailpeak, std::abs(value(s, s->len - 1 - k)));
        }
        EXPECT_LT(head, 0.25 * 32768) << "loud within 1 ms of the start";
        EXPECT_LT(tailpeak, 0.25 * 32768) << "loud within 1 ms of the end";
        EXPECT_LT(std::abs(value(s, 0)), 0.002 * 32768);
        EXPECT_LT(std::abs(value(s, s->len - 1)), 0.002 * 32768);
    }
}

}  // namespace
