// Helpers for tests of the computer players: hands laid out card by card,
// and what the players (or the game) wrote into a file.
#ifndef AI_FIXTURE_H
#define AI_FIXTURE_H

#include <stdio.h>

#include <initializer_list>
#include <string>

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

// Fills every slot of every hand but that of `except` with wood, which
// cannot change a rock, a wood or a fire standing next to it. The hand size
// stays as it is.
inline void harmless_hands(int except)
{
    for (int p = 1; p <= MAX_PLAYERS; p++)
        if (p != except)
            for (int c = 0; c < MAX_HAND; c++) player[p].got[c] = card(wood, p);
}

// Everything written so far into `f` (a trace or results file the players
// wrote into), read from its start.
inline std::string read_all(FILE* f)
{
    std::string s;
    rewind(f);
    int ch;
    while ((ch = fgetc(f)) != EOF) s += (char)ch;
    return s;
}

// The whole file `name` (a results or settings file), or "" if it is not
// there.
inline std::string read_file(const char* name)
{
    FILE* f = fopen(name, "r");
    if (!f) return "";
    std::string s = read_all(f);
    fclose(f);
    return s;
}

#endif
