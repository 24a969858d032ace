// A saved game worked out ahead: while the intro and the resume question
// show, a child process plays the saved record again (asking every computer
// player again, which takes a while at the end of a big game) and hands back
// the game value with the start of every turn, so that "yes" only has to
// put it in place. The child has its own copy of everything, so the game
// the player sees is never touched by it.
#ifndef RESUME_AHEAD_H
#define RESUME_AHEAD_H

#include "record.h"

// How the child sets up the game from the record: 1, or 0 with a reason
// (the resume's own replay).
typedef int (*resume_fn)(const game_record& r, char* why, int why_len);

// Starts working out r in a child process (one at a time: a running one is
// cancelled first). Returns 1 when the child runs.
int resume_ahead_start(const game_record& r, resume_fn resume);

// Waits up to timeout_ms (-1: for as long as it takes) for the child to
// begin its answer: 1 when it has (the game is worked out), 0 otherwise.
int resume_ahead_ready(int timeout_ms);

// Waits for the child's answer and, when the replay worked, puts the game
// and the starts of its turns in place. Returns 1 when the game is set up,
// 0 with the reason the replay failed (the game untouched), -1 when no
// answer can be had (no child was started, or it ended without one): the
// caller then works the game out itself.
int resume_ahead_take(char* why, int why_len);

// No resume after all: the child is stopped and reaped.
void resume_ahead_cancel();

#endif
