// The two games of chance of the cross card: the point gamble and double or
// nothing. Both play out in the status line and act on the current player.
#include <stdio.h>
#include <stdlib.h>

#include "cross.h"
#include "replay.h"

void gamble(int amount, int of_amount, char* say)
{
    playertyp& pl = player[cplayer];
    if (amount < 0) amount = 0;
    char text[40];
    int a = 0;
    // Fifty draws, each shown a little longer than the one before.
    for (int i = 1; i <= 50; i++) {
        game_ui.rest(5 * i);
        a = rand() % (amount + 1);
        snprintf(text, sizeof text, "you get :  $%i", a);
        game_ui.status(text);
        game_ui.frame();
    }
    snprintf(text, sizeof text, "[you get :  $%i]", a);
    game_ui.status(text);
    game_ui.frame();

    if (say) {
        int net = a - of_amount;
        if (net > 0)
            snprintf(say, SAY_SIZE, "%s won $%i gambling.", pl.name, net);
        else if (net < 0)
            snprintf(say, SAY_SIZE, "%s lost $%i gambling.", pl.name, -net);
        else
            snprintf(say, SAY_SIZE, "%s broke even gambling.", pl.name);
    }
    game_ui.rest(500);
    game_ui.status("");
    pl.otr += a;
}

void stake_format(char* edit, int size, int max_bet)
{
    snprintf(edit, size, "Amount [0-%i]: %%pint[0,%i]%%buttonrow[OK;CTRL+O;ENTER]", max_bet,
             max_bet);
}

// The stake a player can make: 0 up to his total, at most 10.
#define stake_limit (the_game.stake_limit)
static int ask_stake(int max_bet) { return game_ui.ask_stake(max_bet); }
static int stake_in_limit(int stake) { return stake < 0 ? 0 : stake > stake_limit ? stake_limit : stake; }

void doubleornothing(char* say)
{
    playertyp& pl = player[cplayer];
    int max_bet = pl.p + pl.otr;
    if (max_bet < 0) max_bet = 0;
    if (max_bet > 10) max_bet = 10;

    stake_limit = max_bet;
    int stake = turn_answer(ra_stake, npc_move.gamble_choice, ask_stake, max_bet, stake_in_limit);
    if (stake == 0) {
        if (!pl.ai_func) {
            game_ui.status("You big wimp!");
            game_ui.frame();
        }
        return;
    }

    // An even chance: the word flips n times from "lose", so it ends on
    // "win" exactly when n is odd.
    int n = rand() % 10 + 50;
    int win = 0;
    for (int i = 1; i <= n; i++) {
        game_ui.rest(5 * i);
        win = !win;
        game_ui.status(win ? "win" : "lose");
        game_ui.frame();
    }
    game_ui.status(win ? "[win]" : "[lose]");
    game_ui.frame();
    game_ui.rest(500);

    char text[SAY_SIZE];
    if (win)
        snprintf(text, sizeof text, "%s won $%i!", pl.name, stake);
    else
        snprintf(text, sizeof text, "%s lost $%i.", pl.name, stake);
    pl.otr += win ? stake : -stake;
    if (say) snprintf(say, SAY_SIZE, "%s", text);
    game_ui.status(text);
    game_ui.frame();
    game_ui.rest(500);
    game_ui.status("");
}
