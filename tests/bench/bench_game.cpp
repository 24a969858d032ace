// One whole seeded game without a screen: Mega-X against Holes on the
// default board, as vorna-arena plays them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "arena.h"

namespace {

void BM_HeadlessGame(benchmark::State& state)
{
    int kinds[2] = {4, 3};  // Mega-X, Holes
    // The game's own console lines go nowhere while it is measured.
    fflush(stdout);
    int saved = dup(1), null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    unsigned seed = 1;
    for (auto _ : state) {
        arena_game g;
        arena_play(kinds, 2, 6, 3, seed++, g, nullptr);
        benchmark::DoNotOptimize(g.board_hash);
    }
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
}
BENCHMARK(BM_HeadlessGame);

}  // namespace
