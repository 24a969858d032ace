// What the status line says at a human's turn: whose turn it is and what
// to do. A line left from before the turn (a computer player's move, the
// title) gives way to it at once; an answer to this player's own request
// ("nothing to take back.") stays a moment first; what the player asks for
// during the turn (a hint) stays until the turn ends.
#ifndef TURN_PROMPT_H
#define TURN_PROMPT_H

// How long an answer to the player's request stays before the prompt.
#define STATUS_REPLY_MS 2500

// The prompt for seat's turn ("Alf's turn: pick a card in your row, then
// an empty square").
void turn_prompt_text(int seat, char* out, int size);

// The status line was given text s (called by outstr): remembered with the
// time and the human seat whose turn it was (0 for a computer's turn).
void status_noted(const char* s);

// 1 when, at time now in the turn of `seat` that began after status write
// number `begin_seq`, the status line should show the prompt instead of
// what it shows.
int prompt_due(int seat, int begin_seq, int now);

// The number of status lines written so far.
int status_count();

// The turn of a human begins; each frame of it: the prompt when it is due.
void turn_prompt_begin();
void turn_prompt_poll();

#endif
