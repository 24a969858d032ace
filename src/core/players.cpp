// The player table, dealing and the turn order.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "anim.h"
#include "front.h"
#include "replay.h"
#include "seed.h"
#include "vorna.h"

unsigned game_seed = 0;
unsigned config_seed = 0;

// The seed of the next game: game_seed when a caller set it (the arena),
// else the number in VORNA_SEED, else `seed` from vorna.cfg, so that a game
// can be dealt and played again exactly (end-to-end tests, a game someone
// wants to show again), else the clock.
static unsigned next_seed()
{
    if (game_seed) return game_seed;
    const char* s = getenv("VORNA_SEED");
    if (s && *s) {
        unsigned v;
        char why[120];
        if (parse_seed(s, 1, v, why, sizeof why)) return v;
        char line[200];
        snprintf(line, sizeof line, "VORNA_SEED=%.40s is not a seed (%s); not used.", s, why);
        game_ui.show.console(line);
    }
    if (config_seed) return config_seed;
    unsigned c = (unsigned)clock();
    return c ? c : 1;
}

void setupgame()
{
    choice = 0;
    cplayer = 1;
    playdir = 1;
    // One seed starts the game's whole random stream: the board, every deal,
    // morph, the cross card and the gambles. Printed, so a game can be
    // played again.
    last_seed = next_seed();
    char line[40];
    snprintf(line, sizeof line, "seed %u", last_seed);
    game_ui.show.console(line);
    record_begin();
    srand(last_seed);
    game_ui.life.fit();
    for (int c = 1; c <= numplayers; c++) {
        for (int slot = 0; slot < piecesowned; slot++) drawcard((char)c, (char)slot);
        player[c].p = 0;
        player[c].otr = 0;
    }
}

void drawcard(char who, char which)
{
    if (who < 0 || who > MAX_PLAYERS || which < 0 || which >= MAX_HAND) return;
    spot& card = player[(int)who].got[(int)which];
    int r = rand() % 34 + 1;
    if (r > 17) r = r % 6 + 1;
    card.t = (ptyp)r;
    card.w = who;
    int m = rand() % 18 + 1;
    if (m > 3 || r > 6) m = 1;
    card.m = m;
    cue_card(who, which, loop_path_of(r));
}

void givecards(char num, ptyp what, char who)
{
    if (who < 0 || who > MAX_PLAYERS) return;
    for (int slot = 0; slot < num && slot < MAX_HAND; slot++) {
        spot& card = player[(int)who].got[slot];
        card.t = what;
        card.m = 1;
        cue_card(who, slot, loop_path_of(what));
    }
}

void nextplayer()
{
    choice = 0;
    cplayer += playdir;
    if (cplayer > numplayers) cplayer -= numplayers;
    if (cplayer <= 0) cplayer += numplayers;
    if (playdir == 2 || playdir == -2) playdir /= 2;
}
