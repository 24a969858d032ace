// vorna-arena's results as games finish: each game summed into the figures
// of its kinds and written as a row of the CSV file, so that nothing grows
// with the number of games and nothing finished is lost when a run stops.
#ifndef ARENA_RESULTS_H
#define ARENA_RESULTS_H

#include <string>

#include "arena.h"
#include "vorna_ai.h"

// Think times are counted in bins a little over 1% wide, from 0.1 us to
// 1000 s: enough for the median, in a fixed amount of memory.
#define THINK_BINS 2000

// What one kind did over a set of games.
struct kind_stats {
    long long games = 0, wins = 0, ties = 0, losses = 0;
    long long points = 0, all_points = 0;
    long long moves = 0;
    double think_max = 0;
    unsigned think_bins[THINK_BINS] = {0};
};

// The figures of every kind (indexed by ai_list kind).
struct arena_tally {
    kind_stats kind[NUM_AI_KINDS];
    long long games = 0;
};

// Adds one game, and its moves' think times, to t. A kind in several seats
// of one game counts once for that game, by its best seat.
void tally_game(arena_tally& t, const arena_game& g, const arena_move* moves, int nmoves);

// The median think time of a kind's moves (to about 1%), 0 without moves.
double think_median(const kind_stats& k);

// Characters of the kind column: the longest kind's name.
int kind_width();

// The table of the kinds in kinds[] (each once).
void print_table(FILE* f, const int* kinds, int nkinds, const arena_tally& t);

// The CSV file of a run: written to a temporary file beside it, row by row
// as games finish, and renamed over it once the run ends with at least one
// game (a run with none leaves the file as it was).
struct arena_csv {
    std::string path;  // the file asked for
    std::string tmp;   // the temporary being written
    int fd = -1;
    long long rows = 0;
};

// Starts the temporary with the header line. Returns 1, or 0 with a reason
// (a folder that cannot be written, a name that is not a plain file).
int csv_open(arena_csv& c, const char* path, char* why, int why_len);

// Writes a game's row. Returns 1, or 0 when it could not be written (the
// disk full, a file-size limit).
int csv_row(arena_csv& c, const arena_game& g, double think_ms);

// The end of the run: with rows, the temporary takes the file's place;
// without, it goes. Returns 1, or 0 with a reason.
int csv_finish(arena_csv& c, char* why, int why_len);

#endif
