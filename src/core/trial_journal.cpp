// The trial journal: a computer player tries a move on its trial board and
// takes it back from the journal, which costs only the squares the move
// touched instead of a copy of the whole board for every candidate.
#include <string.h>

#include "vorna.h"

#define JOURNAL_SQUARES (MAX_NUMSQ * MAX_NUMSQ)

struct trial_journal {
    unsigned gen;                       // stamp of the current trial
    unsigned stamp[JOURNAL_SQUARES];    // gen when a square was last saved
    int n;                              // squares saved since the last undo
    short where[JOURNAL_SQUARES];       // index into the board array
    spot old[JOURNAL_SQUARES];          // the square before the trial

    // The account and totals as they stood at the start of the trial.
    int pts[MAX_PLAYERS + 1];
    int nempty, nmorph, counted_side;
    int scores[MAX_PLAYERS + 1];
};

journal_ref& journal_ref::operator=(const journal_ref&)
{
    delete j;
    j = nullptr;
    return *this;
}

journal_ref::~journal_ref()
{
    delete j;
}

void BOARD::journal_touch(const spot& s)
{
    trial_journal* jn = jr.j;
    int i = (int)(&s - &board[0][0]);
    if (jn->stamp[i] == jn->gen) return;
    jn->stamp[i] = jn->gen;
    jn->where[jn->n] = (short)i;
    jn->old[jn->n] = s;
    jn->n++;
}

// Starts an empty journal: every square is saved again on its next change.
static void journal_restart(trial_journal* jn)
{
    jn->n = 0;
    if (++jn->gen == 0) {  // the stamps wrapped: start them afresh
        memset(jn->stamp, 0, sizeof jn->stamp);
        jn->gen = 1;
    }
}

int BOARD::begin_trial()
{
    if (!trial) return 0;
    if (!jr.j) {
        jr.j = new trial_journal;
        memset(jr.j->stamp, 0, sizeof jr.j->stamp);
        jr.j->gen = 0;
    }
    trial_journal* jn = jr.j;
    memcpy(jn->pts, pts, sizeof jn->pts);
    jn->nempty = nempty;
    jn->nmorph = nmorph;
    jn->counted_side = counted_side;
    memcpy(jn->scores, scores, sizeof jn->scores);
    journal_restart(jn);
    return 1;
}

void BOARD::undo_trial()
{
    trial_journal* jn = jr.j;
    if (!jn) return;
    spot* sq = &board[0][0];
    for (int k = jn->n - 1; k >= 0; k--) sq[jn->where[k]] = jn->old[k];
    memcpy(pts, jn->pts, sizeof pts);
    nempty = jn->nempty;
    nmorph = jn->nmorph;
    counted_side = jn->counted_side;
    memcpy(scores, jn->scores, sizeof scores);
    journal_restart(jn);
}

void BOARD::end_trial()
{
    delete jr.j;
    jr.j = nullptr;
}
