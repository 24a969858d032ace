// One move of a look-ahead player, and how many trial boards it needed.
// Compare the time per trial with BM_Trial: the search itself should add
// little to the board work.
#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "vorna_ai.h"

namespace {

void deal(int who, const ptyp* cards, int n)
{
    for (int i = 0; i < n; i++) {
        spot s = emptysq;
        s.t = cards[i];
        s.w = who;
        player[who].got[i] = s;
    }
}

// Args: variant (0 sparky, 1 boshika, 2 holes), board side.
void BM_Search(benchmark::State& state)
{
    const int var = (int)state.range(0);
    BOARD* live = half_full_board((int)state.range(1));
    static const ptyp mine[6] = {wood, fire, wild, ice, rock, water};
    static const ptyp theirs[6] = {wind, metal, ice, fire, cross, wood};
    piecesowned = 6;
    deal(1, mine, 6);
    deal(2, theirs, 6);
    cplayer = 1;
    ai_depth = 0;
    FILE* saved = ai_trace;
    ai_trace = fopen("/dev/null", "w");

    long trials = 0;
    ai_move mv;
    for (auto _ : state) {
        long before = ai_trials;
        ai_exoskeleton(mv, live, 1, var);
        trials += ai_trials - before;
        benchmark::DoNotOptimize(mv);
    }
    if (ai_trace) fclose(ai_trace);
    ai_trace = saved;
    delete live;

    double per_call = state.iterations() ? (double)trials / state.iterations() : 0;
    state.counters["trials"] = per_call;
    // Time per trial, to set against BM_Trial.
    state.counters["per_trial"] = benchmark::Counter((double)trials, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(exoskeleton_list[var].name);
}
BENCHMARK(BM_Search)->ArgsProduct({{0, 1, 2}, {8, 12}})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One move of "Master". Args: board side, players, hand size: the default
// game (6, 2, 3) and the biggest table (12, 6, 7).
void BM_MasterMove(benchmark::State& state)
{
    const int side = (int)state.range(0);
    BOARD* live = half_full_board(side);
    numplayers = (int)state.range(1);
    piecesowned = (int)state.range(2);
    static const ptyp cards[8] = {wood, fire, wild, ice, rock, water, metal, wind};
    for (int p = 1; p <= numplayers; p++) {
        ptyp h[MAX_HAND];
        for (int c = 0; c < piecesowned; c++) h[c] = cards[(p + 2 * c) % 8];
        deal(p, h, piecesowned);
    }
    live->rescore();
    cplayer = 1;
    playdir = 1;
    ai_depth = 0;

    long trials = 0;
    ai_move mv;
    for (auto _ : state) {
        long before = ai_trials;
        ai_master(mv, live, 1, 0);
        trials += ai_trials - before;
        benchmark::DoNotOptimize(mv);
    }
    delete live;
    state.counters["trials"] = state.iterations() ? (double)trials / state.iterations() : 0;
}
BENCHMARK(BM_MasterMove)->Args({6, 2, 3})->Args({12, 6, 7})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A position for "Grandmaster": board side, players, hand size and squares
// filled in a hundred from the arguments; with `season`, the mover's first
// card is a season card.
BOARD* grandmaster_position(const benchmark::State& state, bool season)
{
    const int side = (int)state.range(0);
    BOARD* live = half_full_board(side);
    if (state.range(3) < 50) {
        // All but two of the squares emptied again: a board at its start.
        int kept = 0;
        for (int x = 0; x < side; x++)
            for (int y = 0; y < side; y++)
                if (live->whatis(x, y) != none && kept++ >= 2) live->set_spot(x, y, emptysq);
    }
    numplayers = (int)state.range(1);
    piecesowned = (int)state.range(2);
    static const ptyp cards[8] = {wood, fire, wild, ice, rock, water, metal, wind};
    for (int p = 1; p <= numplayers; p++) {
        ptyp h[MAX_HAND];
        for (int c = 0; c < piecesowned; c++) h[c] = cards[(p + 2 * c) % 8];
        if (season && p == 1) h[0] = schange;
        deal(p, h, piecesowned);
    }
    live->rescore();
    cplayer = 1;
    playdir = 1;
    ai_depth = 0;
    return live;
}

// One move of "Grandmaster" with its default budget: a placement, or with
// `season` the season card's choice.
void grandmaster_move(benchmark::State& state, bool season)
{
    BOARD* live = grandmaster_position(state, season);
    long saved = gm_season;
    if (season) gm_season = 1;
    long trials = 0;
    ai_move mv;
    for (auto _ : state) {
        long before = ai_trials;
        ai_grandmaster(mv, live, 1, 0);
        trials += ai_trials - before;
        benchmark::DoNotOptimize(mv);
    }
    gm_season = saved;
    delete live;
    state.counters["trials"] = state.iterations() ? (double)trials / state.iterations() : 0;
}

// Args: board side, players, hand size, and squares filled in a hundred: the
// default game (6, 2, 3) and the 8 x 8 hands of 5 at the start (0 filled)
// and half way (50), and the biggest table (12, 6, 7) at the start, where a
// move costs most, and half way. The CPU column is the think time one job
// takes.
void BM_GrandmasterMove(benchmark::State& state) { grandmaster_move(state, false); }
// The season card's choice played forward (gm_season 1), on the same boards
// half way (where there is most for a season to change).
void BM_GrandmasterSeason(benchmark::State& state) { grandmaster_move(state, true); }
BENCHMARK(BM_GrandmasterMove)
    ->Args({6, 2, 3, 0})
    ->Args({8, 2, 5, 0})
    ->Args({8, 2, 5, 50})
    ->Args({12, 6, 7, 0})
    ->Args({12, 6, 7, 50})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_GrandmasterSeason)
    ->Args({6, 2, 3, 50})
    ->Args({8, 2, 5, 50})
    ->Args({12, 6, 7, 50})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
