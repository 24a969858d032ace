// The players' record of past games: every finished game with a human at the
// table is appended as one line to a small versioned text file kept with the
// player's other files, and read back into each human name's results
// against each computer kind.
//
//   vorna history 1
//   game <date> <board> <hand> <seed> <winner seat, 0 tied> <seats>
//        then per seat: <kind> <total> <name>       (fields split by tabs)
#ifndef PAST_GAMES_H
#define PAST_GAMES_H

#include <string>
#include <vector>

#include "vorna.h"

// Kept in the state folder, beside the saved game.
#define HISTORY_FILE_NAME "vorna.history"
#define HISTORY_HEADER "vorna history 1"

struct history_game {
    std::string date;  // "2026-12-16 05:00"
    int board = 0, hand = 0;
    unsigned seed = 0;
    int winner = 0;  // seat, 0 for a tie for first
    int nseats = 0;
    int kind[MAX_PLAYERS + 1] = {0};
    int total[MAX_PLAYERS + 1] = {0};
    std::string name[MAX_PLAYERS + 1];
};

// A human's results against one computer kind.
struct history_stats {
    int wins = 0, ties = 0, losses = 0;
    int best = -1;   // best total in those games (-1 when none; a total may be below 0)
    int streak = 0;  // the latest run: above 0 won in a row, below 0 lost
};

// One game as its line (no newline), and back. Returns 1 when it parses.
std::string history_format(const history_game& g);
int history_parse_line(const std::string& line, history_game& g);

// Appends one game to the file at `path` under a lock, so that two games
// finishing at once both land whole. A file that is not ours or is damaged
// is first set aside under another name (told in `note`, else left empty)
// and a new one started. Returns 1, or 0 with the reason in note.
int history_append(const char* path, const history_game& g, std::string& note);

// Reads every game of the file; 0 with the reason when it is missing,
// foreign or damaged.
int history_read(const char* path, std::vector<history_game>& out, std::string& why);

// The results of human `name` against computer kind `kind` over the games:
// first alone is a win, a shared first place a tie, anything else a loss.
history_stats history_stats_of(const std::vector<history_game>& games, const char* name, int kind);

// The game just finished, from the player table and the game board.
history_game history_of_current_game();

#endif
