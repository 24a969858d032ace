// A hint on a human's turn (H): the move the strongest computer player
// would make in his place, worked out in a thread of its own so that the
// screen keeps answering (Escape still asks to quit), then shown with the
// preview's marks: its card chosen, the squares it would change framed and
// the changes of total beside the scores. Not offered in unattended games.
#ifndef HINT_H
#define HINT_H

#include "vorna.h"

// Starts thinking for the player to move; nothing when a hint is already
// on its way or the game plays itself. Returns 1 when it started.
int hint_start();
// 1 while the thinking goes on.
int hint_thinking();
// Once a frame on a human's turn: when the thinking is done, the hint is
// shown (and noted in the game log). Returns 1 on the frame it is shown.
int hint_poll();
// Stops the thinking (waiting for it) and takes the hint off the screen.
void hint_cancel();

// The hint's words for the status line and the log, from its move: "hint:
// wood x2 on [2,3]", "hint: wild as fire on [0,1]", "hint: play the skip".
void hint_text(const ai_move& mv, char* out, int size);

#endif
