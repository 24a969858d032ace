// The status line at a human's turn.
#include <stdio.h>
#include <string.h>

#include "screen.h"
#include "turn_prompt.h"
#include "vorna.h"

static char noted[SAY_SIZE];   // what the status line shows
static int noted_seq = 0;      // status lines written
static int noted_ms = 0;       // when the last one was
static int noted_seat = 0;     // whose (human) turn it was then
static int prompt_seq = -1;    // the write that was the prompt
static int begin_seq = 0;      // the writes before the turn began

void turn_prompt_text(int seat, char* out, int size)
{
    const char* name = seat >= 1 && seat <= MAX_PLAYERS ? player[seat].name : "";
    snprintf(out, size, "%s's turn: pick a card in your row, then an empty square", name);
}

void status_noted(const char* s)
{
    snprintf(noted, sizeof noted, "%s", s ? s : "");
    noted_seq++;
    noted_ms = ms_count;
    int human = cplayer >= 1 && cplayer <= numplayers && !player[cplayer].ai_func;
    noted_seat = human ? cplayer : 0;
}

int status_count()
{
    return noted_seq;
}

int prompt_due(int seat, int begin, int now)
{
    if (noted_seq == prompt_seq) return 0;  // it shows
    // The title is no answer to anything.
    if (strcmp(noted, vornastr) == 0) return 1;
    // Asked for during this turn (a hint): it stays.
    if (noted_seq > begin) return 0;
    // An answer to this player's own request stays a moment.
    if (noted_seat == seat && now - noted_ms >= 0 && now - noted_ms < STATUS_REPLY_MS) return 0;
    return 1;
}

void turn_prompt_begin()
{
    begin_seq = noted_seq;
    prompt_seq = -1;
    turn_prompt_poll();
}

void turn_prompt_poll()
{
    if (!prompt_due(cplayer, begin_seq, ms_count)) return;
    char text[SAY_SIZE];
    turn_prompt_text(cplayer, text, sizeof text);
    outstr(text);
    prompt_seq = noted_seq;
}
