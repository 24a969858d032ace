// itrender: plays a module through DUMB, as the game does, into a WAV file.
//
//   itrender <song.it> <out.wav> [seconds]
//
// Renders mono at 44100 Hz until the song loops back to its start (or for the
// given number of seconds) and prints the song's length, so that the music can
// be measured (e.g. with sox) without a sound card.
#include <dumb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "synthio.h"

namespace {

int looped = 0;

int on_loop(void *) {
    looped = 1;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: itrender <song.it> <out.wav> [seconds]\n");
        return 2;
    }
    double limit = argc == 4 ? std::atof(argv[3]) : 300.0;
    dumb_register_stdfiles();
    dumb_resampling_quality = 2;
    DUH *duh = dumb_load_it(argv[1]);
    if (!duh) {
        std::fprintf(stderr, "itrender: cannot load %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: length %.2f s\n", argv[1], duh_get_length(duh) / 65536.0);
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 1, 0);
    if (!sr) {
        std::fprintf(stderr, "itrender: cannot start %s\n", argv[1]);
        unload_duh(duh);
        return 1;
    }
    dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), on_loop, nullptr);
    const int rate = 44100;
    std::vector<int16_t> all;
    short buf[4096];
    while (!looped && all.size() < (size_t)(limit * rate)) {
        long n = duh_render(sr, 16, 0, 1.0f, 65536.0f / rate, 4096, buf);
        if (n <= 0) break;
        all.insert(all.end(), buf, buf + n);
    }
    duh_end_sigrenderer(sr);
    unload_duh(duh);
    dumb_exit();

    if (!write_wav16(argv[2], all, rate)) {
        std::fprintf(stderr, "itrender: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("rendered %.2f s%s\n", (double)all.size() / rate, looped ? " (up to the loop)" : "");
    return 0;
}
