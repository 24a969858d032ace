// Games of the players' record for the tests, made in one line each.
#ifndef PAST_GAMES_FIXTURE_H
#define PAST_GAMES_FIXTURE_H

#include <initializer_list>

#include "past_games.h"
#include "vorna_ai.h"

// A game of Alf (the human seats; another name given as `alf`) against the
// kinds given, with the totals given; the winner follows from the totals.
inline history_game game(std::initializer_list<int> kinds, std::initializer_list<int> totals,
                         const char* alf = "Alf")
{
    history_game g;
    g.date = "2026-12-16 05:00";
    g.board = 6;
    g.hand = 3;
    g.seed = 77;
    int i = 1, best = -1000000;
    for (int k : kinds) {
        g.kind[i] = k;
        g.name[i] = k == 0 ? alf : ai_name_list[k];
        i++;
    }
    g.nseats = i - 1;
    i = 1;
    for (int t : totals) {
        g.total[i] = t;
        if (t > best) {
            best = t;
            g.winner = i;
        } else if (t == best) {
            g.winner = 0;
        }
        i++;
    }
    return g;
}

#endif
