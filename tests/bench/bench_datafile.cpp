// The pictures at start-up: the check of vorna2.dat (which unpacks it), and
// the check with the library's load, from the file (unpacked a second time)
// or from the bytes the check read.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <errno.h>

#include <vector>

#include "datcheck.h"
#include "datload.h"

namespace {

const char* const pictures = VORNA_GAME_DIR "/vorna2.dat";

void BM_PicturesCheck(benchmark::State& state)
{
    std::vector<unsigned char> plain;
    for (auto _ : state) {
        int n = datafile_check_plain(pictures, nullptr, 0, plain, nullptr, 0);
        if (n < 0) {
            state.SkipWithError("no vorna2.dat in the game directory: build the art first");
            return;
        }
        benchmark::DoNotOptimize(plain.data());
    }
}
BENCHMARK(BM_PicturesCheck)->Unit(benchmark::kMillisecond);

// Arg 0: loaded from the file after the check; 1: from the checked bytes.
void BM_PicturesCheckAndLoad(benchmark::State& state)
{
    static int allegro_up = 0;
    if (!allegro_up) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        set_color_conversion(COLORCONV_TOTAL);
        allegro_up = 1;
    }
    const int from_check = (int)state.range(0);
    std::vector<unsigned char> plain;
    for (auto _ : state) {
        if (datafile_check_plain(pictures, nullptr, 0, plain, nullptr, 0) < 0) {
            state.SkipWithError("no vorna2.dat in the game directory: build the art first");
            return;
        }
        DATAFILE* d = from_check ? load_checked_datafile(pictures, plain) : load_datafile(pictures);
        if (!d) {
            state.SkipWithError("the pictures did not load");
            return;
        }
        unload_datafile(d);
    }
    state.SetLabel(from_check ? "from the checked bytes" : "from the file");
}
BENCHMARK(BM_PicturesCheckAndLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
