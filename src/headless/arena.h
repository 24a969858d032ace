// vorna-arena: seeded games of computer players against each other, played
// without a screen, and what they tell of each player kind.
#ifndef ARENA_H
#define ARENA_H

#include <stdio.h>

#include <functional>
#include <vector>

#include "score_interval.h"
#include "vorna.h"

// The most games a run (or a pairing) plays: their count is an int.
#define ARENA_MAX_GAMES 2000000000

// What a run was asked to do.
struct arena_options {
    int kinds[MAX_PLAYERS];  // player kinds (indexes of ai_list), one per seat
    int nkinds;
    int games;        // games (per pairing with round_robin)
    int board;        // board side
    int hand;         // hand size
    unsigned seed;    // seed of the first game; game g is seeded seed + g
    int jobs;         // worker processes
    int round_robin;  // every pairing of the kinds, two by two
    const char* csv;  // one line per game, or null
    int replay;       // print the log of the game seeded replay_seed
    unsigned replay_seed;
    int signature;    // print the rules signature
    int help;         // print the usage and exit
};

// Reads the command line. Returns 0 when it can be run, 2 with a one-line
// reason in why when it cannot.
int arena_parse(int argc, char** argv, arena_options& o, char* why, int why_len);
void arena_usage(FILE* f);

// One game's outcome.
struct arena_game {
    unsigned seed;
    int nseats;
    int kind[MAX_PLAYERS + 1];   // the kind in each seat, 1-based
    int total[MAX_PLAYERS + 1];  // each seat's final total
    int winner;                  // seat, 0 for a tie
    int moves;                   // computer players' moves
    double think_max_ms;         // the longest move
    unsigned board_hash;         // the final board's squares (type, owner, multiplier)
};

// One move's think time, and the seat that made it.
struct arena_move {
    float ms;
    int seat;
};

// Plays one whole game headless: seat s (1-based) takes kind kinds[s - 1].
// Moves get their think times in *moves when it is not null.
void arena_play(const int* kinds, int nseats, int board, int hand, unsigned seed, arena_game& g,
                std::vector<arena_move>* moves);

// Takes each game as it finishes: its number, the game and its moves'
// think times. Returns 1 to go on, 0 to stop the run as failed.
typedef std::function<int(int g, const arena_game& game, const arena_move* moves, int nmoves)> arena_sink;

// Plays the games [0, games) of one table (kinds rotate through the seats,
// so each moves first equally often), spread over `jobs` worker processes,
// handing each to sink as it finishes (in no set order). Returns 0 when
// every game was played, 1 when a SIGINT or SIGTERM stopped the run (see
// arena_signals.h; the workers are stopped and waited for), -1 when a
// worker or the sink failed. `progress` shows a count on standard error.
int arena_stream(const int* kinds, int nkinds, int games, int board, int hand, unsigned seed, int jobs,
                 int progress, const arena_sink& sink);

// Plays the games [0, games) of one table (kinds rotate through the seats,
// so each moves first equally often), spread over `jobs` worker processes.
// The results come back in game order, whatever `jobs` is. Returns 0, or -1
// when a worker failed. `progress` shows a count on standard error.
int arena_run(const int* kinds, int nkinds, int games, int board, int hand, unsigned seed, int jobs,
              int progress, std::vector<arena_game>& out, std::vector<arena_move>& moves);

// The seats of game g: kinds rotated by g.
void arena_seats(const int* kinds, int nkinds, int g, int* seats);

// Ratings from a round robin. score[i][j] is what kind i scored against kind
// j (wins plus half the ties) over n[i][j] games. Elo ratings by maximum
// likelihood with one drawn game added to every pairing (so that a kind that
// won every game still gets a finite rating), anchored so that kind `anchor`
// is 0; err is the half-width of each rating's 95% interval.
void elo_ratings(int k, const double score[][MAX_PLAYERS], const int n[][MAX_PLAYERS], int anchor,
                 double* elo, double* err);

// The rules signature: a hash of the final boards and totals of a fixed set of
// seeded games on every board side, with 2 to 6 players and every kind.
unsigned arena_signature();

// The whole program; returns its exit code.
int arena_main(int argc, char** argv);

#endif
