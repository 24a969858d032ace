// Boards the benchmarks play on.
#ifndef BENCH_BOARDS_H
#define BENCH_BOARDS_H

#include <stdlib.h>

#include "vorna.h"

// A game of `side` squares a side, half full of random elements of two
// players; the same board on every call.
inline BOARD* half_full_board(int side)
{
    numsq = side;
    numplayers = 2;
    for (auto& pl : player) pl.p = pl.otr = 0;
    srand(2024);
    BOARD* b = new BOARD(0);
    for (int x = 0; x < side; x++)
        for (int y = 0; y < side; y++)
            if ((x + y * side) % 2 == 0) {
                spot s = emptysq;
                s.t = (ptyp)(rand() % 7 + 1);
                s.w = rand() % 2 + 1;
                b->set_spot(x, y, s);
            }
    b->rescore();
    return b;
}

#endif
