// The two games of chance of the cross card: the point gamble and double or
// nothing. Both act on the current player and hand the front end a report of
// their draws to play out.
#include <stdio.h>
#include <stdlib.h>

#include "cross.h"
#include "replay.h"

void gamble(int amount, int of_amount, char* say)
{
    playertyp& pl = player[cplayer];
    if (amount < 0) amount = 0;
    gamble_report r;
    for (int i = 0; i < GAMBLE_DRAWS; i++) r.draws[i] = rand() % (amount + 1);
    r.prize = r.draws[GAMBLE_DRAWS - 1];

    if (say) {
        int net = r.prize - of_amount;
        if (net > 0)
            snprintf(say, SAY_SIZE, "%s won $%i gambling.", pl.name, net);
        else if (net < 0)
            snprintf(say, SAY_SIZE, "%s lost $%i gambling.", pl.name, -net);
        else
            snprintf(say, SAY_SIZE, "%s broke even gambling.", pl.name);
    }
    game_ui.show.gamble(r);
    pl.otr += r.prize;
}

void stake_format(char* edit, int size, int max_bet)
{
    snprintf(edit, size, "Amount [0-%i]: %%pint[0,%i]%%buttonrow[OK;CTRL+O;ENTER]", max_bet,
             max_bet);
}

// The stake a player can make: 0 up to his total, at most 10.
#define stake_limit (the_game.stake_limit)
static int ask_stake(int max_bet) { return game_ui.ask.stake(max_bet); }
static int stake_in_limit(int stake) { return stake < 0 ? 0 : stake > stake_limit ? stake_limit : stake; }

void doubleornothing(char* say)
{
    playertyp& pl = player[cplayer];
    int max_bet = pl.p + pl.otr;
    if (max_bet < 0) max_bet = 0;
    if (max_bet > 10) max_bet = 10;

    stake_limit = max_bet;
    double_report r;
    r.stake = turn_answer(ra_stake, npc_move.gamble_choice, ask_stake, max_bet, stake_in_limit);
    r.human = !pl.ai_func;
    r.flips = 0;
    r.won = 0;
    if (r.stake == 0) {
        game_ui.show.double_or_nothing(r);
        return;
    }

    // An even chance: the word flips n times from "lose", so it ends on
    // "win" exactly when n is odd.
    r.flips = rand() % 10 + 50;
    r.won = r.flips % 2;
    game_ui.show.double_or_nothing(r);

    char text[SAY_SIZE];
    if (r.won)
        snprintf(text, sizeof text, "%s won $%i!", pl.name, r.stake);
    else
        snprintf(text, sizeof text, "%s lost $%i.", pl.name, r.stake);
    pl.otr += r.won ? r.stake : -r.stake;
    if (say) snprintf(say, SAY_SIZE, "%s", text);
    game_ui.show.chance_result(text);
}
