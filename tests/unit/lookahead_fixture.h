// Positions for the players that look ahead ("Master", "Grandmaster"): a
// fresh game with no search under way and the random stream at a known
// start, a way to ask a player for its move, and a small board walled in.
#ifndef LOOKAHEAD_FIXTURE_H
#define LOOKAHEAD_FIXTURE_H

#include <string.h>

#include "ai_fixture.h"
#include "fresh_game.h"

class LookaheadTest : public FreshGame {
protected:
    void SetUp() override
    {
        ai_depth = 0;
        srand(1);
    }
    // The move player function f makes for `mover` (every field first set to
    // a value no answer has, so that one left out shows).
    static ai_move run(ai_func_t f, BOARD* b, int mover, int var = 0)
    {
        ai_move mv;
        memset(&mv, 0x55, sizeof mv);
        cplayer = mover;
        f(mv, b, mover, var);
        return mv;
    }
};

// Every square of a 4 x 4 board xenon (nobody's, and nothing changes it or
// is changed by it), but the ones the case lays out.
struct Xenon4 : Layout {
    Xenon4() : Layout(4, 2)
    {
        for (int x = 0; x < 4; x++)
            for (int y = 0; y < 4; y++) set(xenon, 0, x, y);
    }
};

#endif
