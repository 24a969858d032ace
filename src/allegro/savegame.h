// The game left in the middle: saved when the player quits, offered again at
// the next start.
#ifndef SAVEGAME_H
#define SAVEGAME_H

#include "record.h"

#define SAVE_FILE_NAME "vorna.sav"
// Where the game is saved: beside vorna.cfg (tests point it elsewhere).
extern const char* save_file_name;

// The rules signature of this build, worked out by the build (a save made
// under other rules is not resumed).
unsigned built_rules_signature();

// Saves the game in progress (its complete turns) and waits until it is
// written. Returns 1, or 0 when there is no game to save or it could not be
// written (said on the console; the previous save is then kept). A
// finished game removes the save instead.
int save_game();
// The same, without a word on the console: 1 when the game is kept (or
// there is nothing to keep), 0 with the reason.
int save_game_now(char* why, int why_len);
// Hands the game in progress to the save's writer and returns at once:
// called after every complete turn, so that a game killed at any moment
// goes on from its last complete turn.
void save_game_soon();
// Waits until the save being written (if any) is on the disk.
void save_writer_finish();
// The player quits: the game is saved; when it cannot be, a box says why
// and asks whether to quit anyway. Returns 1 to quit, 0 to play on.
int save_at_quit();
// A game came to its end: its save goes.
void forget_saved_game();
// Reads the saved game at path and checks that this build plays it by the
// same rules. Returns 1, or 0 with a one-line reason.
int saved_game_usable(const char* path, game_record& r, char* why, int why_len);
// Sets up the table from r and plays its turns again, so that the game goes
// on at the move where it stopped. Returns 1, or 0 with a reason.
int resume_saved_game(const game_record& r, char* why, int why_len);
// Sets up the saved game r as resume_saved_game does, taking the game
// worked out ahead (resume_ahead_start) when there is one, working it out
// now otherwise. Returns 1, or 0 with a reason (the table as it was).
int take_saved_game(const game_record& r, char* why, int why_len);
// At start-up, before the intro: takes the save's lock, reads the saved
// game and starts working it out (in a child process) so that it is ready
// when the player says yes. offer_resume() does it when it was not done.
void look_for_saved_game();
// At start-up: when a saved game is there, asks "resume the last game?".
// Returns 1 when the game is set up to go on; 0 for a new game (a save
// that cannot be used is explained in a box first).
int offer_resume();

#endif
