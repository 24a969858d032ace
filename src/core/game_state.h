// The whole game as one value.
//
// Everything a game changes lives in `the_game`: the table of players with
// their hands and points, the turn and the direction of play, the board, the
// log, the record of every decision, the random stream and what the cross
// card, the gambles, the evaluators and a replay keep between calls. So a
// game is copied by assigning it:
//
//     game_state before = the_game;   // a snapshot (undo, a search, a test)
//     ...                             // play on
//     game_restore(before);           // and the game is back where it was
//
// A copy holds no pointer into another copy (the board's trial journal is
// never copied, the log keeps its lines in place), so snapshots are
// independent of each other and of the game. The only heap memory of a copy
// is the record's list of turns.
//
// The game's old names (`player`, `numsq`, `cplayer`, `gamedone`, `game_rec`
// ...) still work: they name the fields of the_game.
//
// Included by vorna.h at the point where the types it holds are known.
#include "vorna.h"

#ifndef GAME_STATE_H
#define GAME_STATE_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "record.h"

// The game's random stream: the state of the C library's rand(), which
// draws from the_game.rng (the library is handed it with initstate and
// setstate), so that a copy of the game copies its draws too. Copying the
// live stream, or assigning to it, takes the library along.
struct game_random {
    char state[128];  // the library's state array, its position included
    game_random();
    game_random(const game_random& o);
    game_random& operator=(const game_random& o);
};

// A replay in progress (replay.cpp): its record, the turn to come and,
// within the turn being replayed, the answer to come; a failure with its
// reason.
struct replay_state {
    const game_record* rec;  // null when no replay is running
    size_t turn;
    int answer;
    int failed;
    int in_turn;  // 1 between a replayed turn's start and end
    char why[120];
};

struct game_state {
    // The table and the turn.
    playertyp player[MAX_PLAYERS + 1];  // entry 0 is nobody
    int numplayers;   // 2..6
    int numsq;        // board side, 4..12
    int piecesowned;  // hand size
    int cplayer;      // current player, 1..numplayers
    int playdir;      // 1 or -1; 2 or -2 for the one turn change after a skip
    int choice;       // selected hand slot of the current player
    int gamedone;     // 1 when the last rescoring of the game board found it full
    int tiredofplaying;  // 1 when the user has chosen to stop
    unsigned last_seed;  // the seed the game in progress was started with

    // The board and the log; `gameboard` and `gamelog` point at them while a
    // game is on.
    int on;  // 1 between new_game_board() and free_game()
    BOARD board;
    GAMELOG log;

    // The game's random stream.
    game_random rng;

    // The record of the game: settings, seed, every turn with its answers,
    // and how many of its turns are complete.
    game_record game_rec;
    int game_rec_done;

    // What a turn keeps between calls: the computer player's prepared
    // move, the cross options on offer, the stake's limit, the empty
    // squares the evaluators last counted, a replay in progress.
    ai_move npc_move;
    int options_on_offer;
    int stake_limit;
    int last_empties;
    replay_state replay;

    game_state();
};

extern game_state the_game;

// The old names of the game's fields (references into the_game, so that a
// parameter or a local of the same name still hides them as it always did).
// Defined here, where every use sees what they are bound to: a read is then
// a plain read of the game's field, as the rules and the computer players
// make them by the million.
inline playertyp (&player)[MAX_PLAYERS + 1] = the_game.player;
inline int& numplayers = the_game.numplayers;
inline int& numsq = the_game.numsq;
inline int& piecesowned = the_game.piecesowned;
inline int& cplayer = the_game.cplayer;
inline int& playdir = the_game.playdir;
inline int& choice = the_game.choice;
inline int& gamedone = the_game.gamedone;
inline int& tiredofplaying = the_game.tiredofplaying;
inline unsigned& last_seed = the_game.last_seed;
inline ai_move& npc_move = the_game.npc_move;
inline game_record& game_rec = the_game.game_rec;
inline int& game_rec_done = the_game.game_rec_done;

// Puts the game back to a copy taken earlier (the board and log pointers
// keep pointing at the game's own). The front end is told that every
// square and card shows the game as it now stands, at rest.
void game_restore(const game_state& g);

// 1 if a and b hold the same game: everything the rules and the players
// see.
int game_same(const game_state& a, const game_state& b);
// A hash of what game_same compares.
uint64_t game_hash(const game_state& g);

// A new game's board and log, in the game (replacing the last ones).
void new_game_board();

// The game as bytes for another process of this same program (a game
// worked out in a child process is handed back this way): everything but
// the record, whose number of turns is kept instead (the receiving side
// holds the record). Not a file format: the bytes mean something only to
// the program that wrote them.
void game_pack(const game_state& g, std::string& out);
// Reads what game_pack wrote at `pos` of `in` into g, its record taken from
// rec (cut to the turns it had). Returns 1 and moves pos past it, or 0 when
// the bytes run short or do not hold a game.
int game_unpack(const std::string& in, size_t& pos, const game_record& rec, game_state& g);
int game_unpack(const char* data, size_t size, size_t& pos, const game_record& rec, game_state& g);
// The bytes game_pack writes for any game (always as many).
size_t game_packed_size();

#endif
