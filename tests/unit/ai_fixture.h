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

// Snapshot of everything a computer player must leave as it found it: the
// board, the players, their hands and the turn.
struct GameState {
    spot sq[MAX_NUMSQ][MAX_NUMSQ];
    int p[MAX_PLAYERS + 1], otr[MAX_PLAYERS + 1], sk[MAX_PLAYERS + 1];
    spot got[MAX_PLAYERS + 1][MAX_HAND];
    int gamedone, cplayer, playdir, choice;
    explicit GameState(BOARD* b)
    {
        memset(this, 0, sizeof *this);
        for (int x = 0; x < MAX_NUMSQ; x++)
            for (int y = 0; y < MAX_NUMSQ; y++) {
                int off;
                sq[x][y] = b->get_spot(x, y, off);
            }
        for (int i = 0; i <= MAX_PLAYERS; i++) {
            p[i] = player[i].p;
            otr[i] = player[i].otr;
            memcpy(got[i], player[i].got, sizeof got[i]);
        }
        b->save_scores(sk);
        gamedone = ::gamedone;
        cplayer = ::cplayer;
        playdir = ::playdir;
        choice = ::choice;
    }
    bool operator==(const GameState& o) const
    {
        for (int x = 0; x < MAX_NUMSQ; x++)
            for (int y = 0; y < MAX_NUMSQ; y++)
                if (!same_spot(sq[x][y], o.sq[x][y])) return false;
        for (int i = 0; i <= MAX_PLAYERS; i++)
            for (int c = 0; c < MAX_HAND; c++)
                if (!same_spot(got[i][c], o.got[i][c])) return false;
        return memcmp(p, o.p, sizeof p) == 0 && memcmp(otr, o.otr, sizeof otr) == 0 &&
               memcmp(sk, o.sk, sizeof sk) == 0 && gamedone == o.gamedone && cplayer == o.cplayer &&
               playdir == o.playdir && choice == o.choice;
    }
};

#endif
