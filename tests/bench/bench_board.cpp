// What a computer player pays per candidate move: a trial (placement with its
// reactions and rescoring on the search's trial board, taken back from its
// journal), against a copy of the board and the old way of trying a move on
// a fresh copy each time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_boards.h"
#include "vorna.h"

namespace {

struct Square {
    int x, y;
};

// The half-full board and its empty squares.
BOARD* board_with_empties(int side, std::vector<Square>* empties)
{
    BOARD* b = half_full_board(side);
    empties->clear();
    for (int x = 0; x < side; x++)
        for (int y = 0; y < side; y++)
            if (b->whatis(x, y) == none) empties->push_back({x, y});
    return b;
}

void BM_BoardCopy(benchmark::State& state)
{
    std::vector<Square> empties;
    BOARD* live = board_with_empties((int)state.range(0), &empties);
    for (auto _ : state) {
        BOARD* t = live->copy();
        benchmark::DoNotOptimize(t);
        delete t;
    }
    delete live;
}
BENCHMARK(BM_BoardCopy)->Arg(8)->Arg(12);

// Puts the next candidate (the empty squares in turn, the natural cards and
// metal in turn) on trial board t and reads the totals, as an evaluator does.
void try_next(BOARD* t, const std::vector<Square>& empties, size_t& i, int& type)
{
    const Square& sq = empties[i];
    spot c = emptysq;
    c.t = (ptyp)type;
    c.w = 1;
    t->put_spot(c, sq.x, sq.y);
    int sk[MAX_PLAYERS + 1];
    t->save_scores(sk);
    benchmark::DoNotOptimize(sk);
    if (++i == empties.size()) i = 0;
    if (++type > metal) type = wind;
}

void BM_TrialOnCopy(benchmark::State& state)
{
    std::vector<Square> empties;
    BOARD* live = board_with_empties((int)state.range(0), &empties);
    size_t i = 0;
    int type = wind;
    for (auto _ : state) {
        BOARD* t = live->copy();
        try_next(t, empties, i, type);
        delete t;
    }
    delete live;
}
BENCHMARK(BM_TrialOnCopy)->Arg(8)->Arg(12);

void BM_Trial(benchmark::State& state)
{
    std::vector<Square> empties;
    BOARD* live = board_with_empties((int)state.range(0), &empties);
    BOARD* t = live->copy();
    t->begin_trial();
    size_t i = 0;
    int type = wind;
    for (auto _ : state) {
        try_next(t, empties, i, type);
        t->undo_trial();
    }
    delete t;
    delete live;
}
BENCHMARK(BM_Trial)->Arg(8)->Arg(12);

}  // namespace
