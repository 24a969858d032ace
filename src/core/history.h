// Taking moves back and doing them again: the game value as it stood at the
// start of every turn, kept while the game goes on, so that an undo or a
// redo is a copy, not a replay.
#ifndef HISTORY_H
#define HISTORY_H

#include <functional>
#include <vector>

struct game_state;

// Whether the starts of turns are kept: off until a front end where people
// play turns it on (games nobody watches take nothing back).
void history_keep(int on);
// A turn is about to begin (its move not asked for yet): the game as it
// stands is kept as the start of turn game_rec_done. During a replay the
// replayed turn's start is kept, as the game will hold it.
void history_turn_begins();
// A move of a new turn is being made: what was taken back cannot be done
// again any more, and the starts of turns after this one are dropped.
void history_move_made();
// A new game (or none): everything kept goes.
void history_clear();

// 1 when the start of turn `turn` is kept.
int history_has(int turn);
// The start of turn `turn` as kept, or null.
const game_state* history_start(int turn);
// Starts of turns made only when they are needed (a game worked out
// elsewhere brings the starts of its turns along as bytes): has[t] is 1 for
// each turn whose start make(t) gives (a new game value the history then
// owns, or null when it cannot).
void history_put_lazy(const std::vector<char>& has, std::function<game_state*(int turn)> make);
// Takes the game back to the start of turn `from` (a turn of this game,
// from < game_rec_done); the game as it stood is kept for redo. Returns 1,
// or 0 with a reason when that start is not kept (the game unchanged).
int undo_to(int from, char* why, int why_len);
// Does again what the last undo took back. Returns 1, or 0 with a reason
// (nothing was taken back since the last move).
int redo(char* why, int why_len);
// 1 when redo() has something to do again.
int can_redo();

#endif
