// The players' record as the statistics screen (F3) and the results panel
// show it: each human name's results against each computer kind, with the
// score's 95% interval, the best total and the current streak, worked out
// from the games of the record.
#ifndef PAST_GAMES_TABLE_H
#define PAST_GAMES_TABLE_H

#include <string>
#include <vector>

#include "past_games.h"
#include "vorna_ai.h"

// The computer kinds: every kind but Human.
#define RECORD_KINDS (NUM_AI_KINDS - 1)

// A human's results against one computer kind.
struct record_row {
    int kind = 0;           // index in ai_list
    history_stats s;
    int games = 0;          // wins + ties + losses
    double score = 0;       // (wins + half the ties) / games; 0 when none
    double lo = 0, hi = 1;  // its 95% Wilson interval
};

// One human name: a row for each computer kind, weakest to strongest.
struct record_block {
    std::string name;
    int games = 0;  // games played with a computer at the table
    record_row rows[RECORD_KINDS];
};

// The names that played a computer player, the one who played last first.
std::vector<record_block> record_table(const std::vector<history_game>& games);

// Moves the blocks of the names given (those at the table now) to the
// front, in the order given; the others keep their order after them.
void record_names_first(std::vector<record_block>& blocks, const std::vector<std::string>& names);

// The table of the record kept at `path`, for the statistics screen: 1 with
// the names, or 0 with the plain sentence the screen shows instead (no
// record yet, no game against a computer yet, a record that cannot be read
// and why).
int record_for_screen(const char* path, std::vector<record_block>& blocks, std::string& message);

// A row's figures as the screen writes them, one a column: won, tied, lost,
// score ("61%"), interval ("32-84%"), best total, streak ("won 3", "lost 2",
// "tied"); dashes for the figures of a kind never played.
enum { rc_won, rc_tied, rc_lost, rc_score, rc_interval, rc_best, rc_streak, RECORD_CELLS };
void record_cells(const record_row& r, std::string cells[RECORD_CELLS]);

// The record of each human of game g against each computer kind at its
// table, over all the games: "Anna against Master: 5 won, 1 tied, 3 lost".
// Humans in seat order, kinds weakest to strongest; none for a game with
// no human or no computer.
std::vector<std::string> record_lines_of_game(const std::vector<history_game>& games, const history_game& g);

#endif
