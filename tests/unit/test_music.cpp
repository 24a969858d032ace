// The songs as the game plays them: each loads through DUMB's IT loader,
// renders mono without clipping, and loops after 30 to 120 seconds with an
// ending that dies away, so the restart from the top is not an abrupt cut.
#include <dumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const int kRate = 44100;

struct rendertyp {
    double length = 0;          // seconds, as DUMB measures the song
    std::vector<short> audio;   // mono, up to the loop point
    bool looped = false;
};

int on_loop(void *data) {
    *(bool *)data = true;
    return 0;
}

// Plays the song from the start until it loops (or 130 s), as the game does.
bool render(const std::string &path, rendertyp &r) {
    DUH *duh = dumb_load_it(path.c_str());
    if (!duh) return false;
    r.length = duh_get_length(duh) / 65536.0;
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 1, 0);
    if (!sr) {
        unload_duh(duh);
        return false;
    }
    dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), on_loop, &r.looped);
    short buf[1024];
    while (!r.looped && r.audio.size() < (size_t)130 * kRate) {
        long n = duh_render(sr, 16, 0, 1.0f, 65536.0f / kRate, 1024, buf);
        if (n <= 0) break;
        r.audio.insert(r.audio.end(), buf, buf + n);
    }
    duh_end_sigrenderer(sr);
    unload_duh(duh);
    return true;
}

double rms(const std::vector<short> &a, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; i++) s += (double)a[i] * a[i];
    return to > from ? std::sqrt(s / (to - from)) / 32768.0 : 0;
}

class Music : public ::testing::TestWithParam<const char *> {
protected:
    static void SetUpTestSuite() {
        dumb_register_stdfiles();
        dumb_resampling_quality = 2;  // the game's default
        dumb_it_max_to_mix = 128;
    }
};

TEST_P(Music, LoadsRendersAndLoopsCleanly) {
    std::string path = std::string(VORNA_GAME_DIR) + "/" + GetParam();
    rendertyp r;
    ASSERT_TRUE(render(path, r)) << "dumb_load_it cannot play " << path;

    EXPECT_GE(r.length, 30.0);
    EXPECT_LE(r.length, 120.0);
    ASSERT_TRUE(r.looped) << "no loop within 130 s";
    // The loop callback fires where DUMB says the song ends (within the
    // renderer's block).
    EXPECT_NEAR((double)r.audio.size() / kRate, r.length, 0.1);

    // The first 20 seconds: music, at a sensible level, never clipped.
    ASSERT_GE(r.audio.size(), (size_t)20 * kRate);
    size_t clipped = 0;
    int peak = 0;
    for (size_t i = 0; i < (size_t)20 * kRate; i++) {
        int v = std::abs((int)r.audio[i]);
        peak = std::max(peak, v);
        if (v >= 32767) clipped++;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_GT(peak, 0.25 * 32768);
    double body = rms(r.audio, 0, (size_t)20 * kRate);
    EXPECT_GT(body, 0.03);
    EXPECT_LT(body, 0.4);

    // The whole song never clips either.
    for (size_t i = 0; i < r.audio.size(); i++)
        if (std::abs((int)r.audio[i]) >= 32767) clipped++;
    EXPECT_EQ(clipped, 0u);

    // The last quarter second before the loop (leaving out the renderer's
    // final block, which may already hold the restart) has died away.
    size_t end = r.audio.size() - 1024;
    double tail = rms(r.audio, end - kRate / 4, end);
    EXPECT_LT(tail, rms(r.audio, 0, r.audio.size()) / 4) << "the song ends abruptly";
}

INSTANTIATE_TEST_SUITE_P(Songs, Music,
                         ::testing::Values("main.it", "wasted.it", "win.it", "lose.it"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
