// The game in progress as a record of its decisions, and what the record
// makes possible: playing a recorded game again to any move (to resume a
// saved game) and taking moves back.
#ifndef REPLAY_H
#define REPLAY_H

#include "front.h"
#include "record.h"
#include "vorna.h"

// The record of the game in progress (game_rec, a field of the game value):
// its settings and seed from setupgame(), then every turn with its answers
// as the turn makes them; game_rec_done of its turns are complete (a turn
// in progress is not).

// 1 while a recorded game is played again: the log is not echoed, the
// seed not printed, and the humans' decisions come from the record.
int replaying_game();

// Starts the record of a new game (setupgame, once the seed is drawn).
void record_begin();

// The kind (index of ai_list) of seat s: 0 for a human.
int seat_kind(int s);

// Called by the turn flow. The current player's turn is the card in slot
// `slot`, on square (x, y) or (-1, -1) for an action card.
void note_turn(int slot, int x, int y);
void note_turn_done();

// Called after every complete turn of the game in progress, and after an
// undo or a redo (never during a replay): the front end keeps the game
// (saves it). Null for nothing.
extern void (*on_turn_complete)();

// During a replay: the human's recorded move for the turn to come, when
// there is one and it is legal here (the card in a slot he holds; an empty
// square for a board card, none for an action card); otherwise mk_quit and
// the replay has failed.
human_move replay_move();

// An answer a turn asks for (a record_what): a computer player's prepared
// one or a human's from ask, made legal by fix (which returns a legal value
// for any value); noted in the record. During a replay a human's answer
// comes from the record and must be legal as it stands, and a computer
// player's must be the recorded one.
int turn_answer(int what, int prepared, int (*ask)(int arg), int arg, int (*fix)(int v));

// Plays the first `turns` turns of r again from its seed, without showing
// anything: the players, the board, the hands, the totals, the log and the
// random stream are then as they were after those turns. Returns 1, or 0
// with a one-line reason (a move that is not legal in the replayed
// position, a computer player that decides otherwise than recorded, a game
// that ended before its last turn); the game is then not set up (no board).
int replay_game(const game_record& r, int turns, char* why, int why_len);

// How far back an undo by the human `seat` goes: the index of that seat's
// last turn in game_rec, or -1 when it has made none.
int undo_point(int seat);
// 1 when taking back the turns from `from` on takes another human's turn
// too, or when every seat is human: every human must agree first.
int undo_needs_agreement(int from);
// Takes back the turns from `from` on and plays the rest again. Returns 1,
// or 0 with a reason (the game is then as it was).
int undo_from(int from, char* why, int why_len);

#endif
