// Helpers for tests of the computer players: hands laid out card by card.
#ifndef AI_FIXTURE_H
#define AI_FIXTURE_H

#include <initializer_list>

#include "rules_fixture.h"
#include "vorna_ai.h"

// Gives player `who` exactly the cards listed (multiplier 1) and makes the
// hand size their number.
inline void hand(int who, std::initializer_list<ptyp> cards)
{
    int i = 0;
    for (ptyp t : cards) player[who].got[i++] = card(t, who);
    piecesowned = i;
}

// A hand of harmless cards for every player but `except`: none of them can
// change a rock, a wood or a fire standing next to it.
inline void harmless_hands(int except)
{
    for (int p = 1; p <= numplayers; p++)
        if (p != except) hand(p, {wood, wood, wood});
}

#endif
