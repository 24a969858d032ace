// The game record: one game's settings, its seed and every decision of every
// seat, as a small text file a person can read. Replaying the decisions on
// the same seed and rules plays the same game again.
//
//   vorna game record 1
//   signature 764685247
//   seed 12345
//   board 8
//   hand 5
//   players 3
//   player 1 0 Alice          seat, kind (index of ai_name_list), name
//   player 2 3 Holes
//   player 3 5 Master
//   turn 1 2 4 5              seat, hand slot, x, y (-1 -1 for an action card)
//   answer wild 3             an answer the turn above asked for
//   turn 2 0 -1 -1
//   answer option 1
//   answer enemy 1
//   end
//
// One item per line, each line ending in '\n', printable ASCII only, single
// spaces between fields, numbers in plain decimal. The reader takes nothing
// on trust: any line it does not expect, any value out of range, a missing
// `end` (a file cut short) or anything after it rejects the whole file with
// a one-line reason. No screen, no library: stdio and POSIX only.
#ifndef RECORD_H
#define RECORD_H

#include <stddef.h>

#include <string>
#include <vector>

#include "vorna.h"

#define RECORD_VERSION 1

// What a turn's answer answers.
enum record_what { ra_wild = 0, ra_option, ra_enemy, ra_element, ra_stake, ra_season, NUM_RECORD_WHAT };

// One answer a turn asked for.
struct record_answer {
    int what;   // record_what
    int value;  // wild, element: wind..metal; option 0..12; enemy: a seat;
                // stake 0..10; season 0..4
};

#define RECORD_MAX_ANSWERS 8

// One decision: the card in hand slot `slot` put on square (x, y), or, with
// x = y = -1, an action card played; then its answers in the order asked.
struct record_turn {
    int seat;
    int slot;
    int x;
    int y;
    int nanswers;
    record_answer a[RECORD_MAX_ANSWERS];
};

#define RECORD_NAME_MAX 25               // characters of a name
#define RECORD_MAX_TURNS 20000           // turns one record holds
#define RECORD_MAX_LINE 255              // bytes of a line, without its '\n'
#define RECORD_MAX_BYTES (1024 * 1024)   // size of a record file

struct game_record {
    unsigned signature;  // the rules signature the game was played under
    unsigned seed;
    int board;     // board side, 4..MAX_NUMSQ
    int hand;      // hand size, 3..MAX_HAND
    int nplayers;  // 2..MAX_PLAYERS
    int kind[MAX_PLAYERS + 1];                         // by seat, 1-based
    char name[MAX_PLAYERS + 1][RECORD_NAME_MAX + 1];   // by seat, 1-based
    std::vector<record_turn> turns;
};

// The file name of an answer kind ("wild" .. "season"), or null.
const char* record_what_name(int what);

// Everything zero, no players, no turns.
void record_clear(game_record& r);

// Sets a seat's kind and name. The name is stored so that it can be
// written: characters other than printable ASCII become '?', it is cut to
// RECORD_NAME_MAX characters, and an empty name becomes "Player <seat>".
// Returns 0 (and changes nothing) for a seat outside 1..MAX_PLAYERS.
int record_set_player(game_record& r, int seat, int kind, const char* name);

// Adds a turn. Returns 1, or 0 (adding nothing) when the record already
// holds RECORD_MAX_TURNS turns or a value is out of range for the record's
// board, hand and players.
int record_add_turn(game_record& r, int seat, int slot, int x, int y);

// Adds an answer to the last turn. Returns 1, or 0 (adding nothing) when
// there is no turn, the turn has all its answers, or the answer is out of
// range.
int record_add_answer(game_record& r, int what, int value);

// 1 if r can be written and read back as it is; 0 with a one-line reason
// in why (when why is not null) if not.
int record_check(const game_record& r, char* why, int why_len);

// 1 if a and b hold the same game: settings, the players in play and every
// turn with its answers (seats beyond nplayers are not compared).
int record_same(const game_record& a, const game_record& b);

// The text of r in out. Returns 1, or 0 (out empty) when record_check
// rejects r.
int record_format(const game_record& r, std::string& out);

// Reads the len bytes at text (need not end in NUL) into r. Returns 1 on
// success; 0 with a one-line reason in why on anything wrong, r then
// cleared.
int record_parse(const char* text, size_t len, game_record& r, char* why, int why_len);

// Reads the record file at path (at most RECORD_MAX_BYTES). Returns 1, or 0
// with a reason.
int record_load(const char* path, game_record& r, char* why, int why_len);

// Writes r to path through a temporary file of its own in the same folder
// (made exclusively, flushed to disk, then renamed over path). Returns 1,
// or 0 with a reason; on failure the file at path is as it was and no
// temporary file is left. A file-size limit is a failure, not the end of
// the program.
int record_save(const char* path, const game_record& r, char* why, int why_len);

// The name of a temporary for a save of path: "<path>.<pid>-<n>.tmp",
// another one for each call and attempt.
std::string record_temporary_name(const char* path, int attempt);

// Removes the temporaries left beside path by saves that were cut off
// (plain files named as record_temporary_name names them). Only for the
// one program that writes path. Returns how many went.
int record_remove_temporaries(const char* path);

// Removes the record file at path. Returns 1 when it is gone (or never
// was), 0 when it could not be removed.
int record_remove(const char* path);

// How many refused saves are kept beside the save.
#define RECORD_REFUSED_KEPT 3

// Moves whatever is at path (a save that cannot be used: a file, a folder,
// a link, ...) aside to "<path>.refused", the one kept before that moving
// to "<path>.refused.1" and so on, the oldest beyond RECORD_REFUSED_KEPT
// going. Returns 1 with the new name in kept, or 0 with a reason (path then
// stays where it was).
int record_set_aside(const char* path, char* kept, int kept_len, char* why, int why_len);

#endif
