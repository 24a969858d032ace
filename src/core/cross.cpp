// The cross card: a player buys one of thirteen options with his own points;
// option 1 spins the wheel, a weighted draw over seventeen outcomes.
#include <stdio.h>
#include <stdlib.h>

#include "anim.h"
#include "cross.h"
#include "replay.h"
#include "settings.h"
#include "turn.h"

// The position of a row is its outcome number, and rows 0 to 12 stand in the same order as
// cross_menu, so reordering one table means reordering the other. The weights add up to 66, which
// gives "nothing" 8 chances in 66 and "double or nothing" 15. The zero weight of "random" keeps a
// spin from landing on another spin, and that of the 18 point gamble leaves it to buyers.
const acttyp spinner_list[SPINNER_ROWS] = {
    {"nothing", 0, 8},
    {"random", 1, 0},
    {"fill enemy with xenon", 2, 5},
    {"cards x2", 3, 5},
    {"get new hand", 4, 4},
    {"swap cards with enemy", 5, 5},
    {"12 point gamble", 6, 2},
    {"3 wilds", 7, 3},
    {"fill all with xenon", 8, 1},
    {"clear board of card", 9, 1},
    {"18 point gamble", 10, 0},
    {"2 lightnigs", 11, 1},
    {"cards x3", 12, 1},
    {"+2 points", 255, 8},
    {"+5 points", 255, 5},
    {"+10 points", 255, 2},
    {"double or nothing", 255, 15},
};

const char* const cross_menu[CROSS_OPTIONS] = {
    " $0. nothing",
    " $1. random",
    " $2. fill enemy with xenon",
    " $3. cards x2",
    " $4. get new hand",
    " $5. swap cards with enemy",
    " $6. 12 point gamble",
    " $7. 3 wilds",
    " $8. fill all with xenon",
    " $9. clear board of card",
    "$10. 18 point gamble",
    "$11. 2 lightnigs",
    "$12. cards x3",
};

// The verb of a message: an option bought, or an outcome of a spin.
static const char* const rt_list[2] = {"takes", "recieves"};

// Option 0 is free, so a score of 0 still gets one option, a score of 5 gets six (0 to 5), and
// from 12 upwards the count stays at 13.
int cross_option_count(int score)
{
    if (score < 0) return 0;
    return score + 1 < CROSS_OPTIONS ? score + 1 : CROSS_OPTIONS;
}

// Summed from the table on each call, so a changed weight needs no other edit. Weights must not be
// negative: spin_pick skips such a row while this sum would subtract it.
int spinner_weight_total()
{
    int sum = 0;
    for (const acttyp& row : spinner_list) sum += row.w;
    return sum;
}

// With r = 9, row 0 brings the sum to 8, row 1 is skipped and row 2 brings it to 13, so row 2 is
// returned. An r above the total falls out of the loop and gives the last row that has a weight.
int spin_pick(int r)
{
    int sum = 0, last = 0;
    for (int n = 0; n < SPINNER_ROWS; n++) {
        if (spinner_list[n].w <= 0) continue;
        sum += spinner_list[n].w;
        last = n;
        if (sum >= r) return n;
    }
    return last;
}

int spinner()
{
    spin_report r;
    spin_draw(r);
    game_ui.show.spin(r);
    return r.outcome;
}

// The order of the rand calls is part of the result: moving, adding or dropping one changes every
// later draw from the same seed.
void spin_draw(spin_report& r)
{
    int biggestnum = spinner_weight_total();
    int num = rand() % 100;
    r.start_angle = num / (rand() % 100 + 1.0);
    int forlim = rand() % 10 + 100;
    // The pause starts at 1 to 30 and runs up to a limit of 100 to 109, so a spin takes 71 to 109
    // steps. That fits in rows and means that at least one draw sets the outcome.
    int c = rand() % 30 + 1;
    r.first_pause = c;
    r.steps = 0;
    int n = 0;
    // One weighted draw a step; the needle stops on the last.
    for (; c <= forlim && r.steps < SPIN_MAX_STEPS; c++) {
        n = spin_pick(rand() % biggestnum + 1);
        r.rows[r.steps++] = (unsigned char)n;
    }
    r.outcome = n;
}

// Sets the multiplier rather than multiplying it, so a x2 card given x3 ends at 3, not 6. The test
// relies on the natural types being numbered below metal.
void newmultiply(char mul)
{
    for (int c = 0; c < piecesowned; c++) {
        spot& card = player[cplayer].got[c];
        if (card.t < metal) card.m = mul;
    }
}

void addpts(int num)
{
    player[cplayer].otr += num;
}

// The opponent a cross outcome hits: a human picks one, a computer player
// named one in its move. A number that is not an opponent in this game
// would reach past the player table; it becomes the first opponent.
static int ask_enemy(int) { return game_ui.ask.enemy(); }
static int opponent_only(int e) { return e < 1 || e > numplayers || e == cplayer ? enemy_at(0, cplayer) : e; }

static int cross_enemy(int prepared)
{
    return turn_answer(ra_enemy, prepared, ask_enemy, 0, opponent_only);
}


// The options on offer to the player who drew the card.
#define options_on_offer (the_game.options_on_offer)
static int ask_option(int count) { return game_ui.ask.option(count); }
// The check receives only the pick, so options_on_offer must be set before the question is asked.
// An option out of range becomes the free option 0; with a count of 0 that happens to every pick.
static int option_on_offer(int pick) { return pick < 0 || pick >= options_on_offer ? 0 : pick; }

static void swap_hands(int a, int b)
{
    for (int c = 0; c < piecesowned; c++) {
        spot s = player[a].got[c];
        player[a].got[c] = player[b].got[c];
        player[b].got[c] = s;
        // The swapped spot still carries its old holder's number in w, so both cards are given
        // their new owner here. Type and multiplier travel with the card.
        player[a].got[c].w = a;
        player[b].got[c].w = b;
    }
    cue_hands_traded(a, b);
}

// A bought option and a spin share this switch, and spun changes only the verb. The price is not
// handled here, because actspecial has taken it before the call.
void cross_act(int n, int spun, char* say)
{
    playertyp& pl = player[cplayer];
    const char* verb = rt_list[spun ? 1 : 0];
    switch (n) {
    case ct_none:
        if (say) snprintf(say, SAY_SIZE, "%s %s nothing from the cross.", pl.name, verb);
        break;
    case ct_one_xenon: {
        int e = cross_enemy(npc_move.worst_enemy);
        givecards((char)piecesowned, xenon, (char)e);
        if (say) snprintf(say, SAY_SIZE, "%s fills %s with xenon.", pl.name, player[e].name);
        break;
    }
    case ct_x2:
        newmultiply(2);
        if (say) snprintf(say, SAY_SIZE, "%s recieves a x2 multiplier on all natural cards.", pl.name);
        break;
    case ct_new_hand:
        for (int c = 0; c < piecesowned; c++) drawcard((char)cplayer, (char)c);
        if (say) snprintf(say, SAY_SIZE, "%s %s a new hand from the cross.", pl.name, verb);
        break;
    case ct_swap_cards: {
        int e = cross_enemy(npc_move.swap_with);
        swap_hands(cplayer, e);
        if (say) snprintf(say, SAY_SIZE, "%s forcefully swaps cards with %s.", pl.name, player[e].name);
        break;
    }
    case ct_gamble12:
        // The 6 is the price of this option, passed so that gamble can report a net result; gamble
        // also fills in say itself.
        gamble(12, 6, say);
        break;
    case ct_three_wilds:
        givecards(3, wild, (char)cplayer);
        if (say) snprintf(say, SAY_SIZE, "%s %s 3 wild cards from the cross.", pl.name, verb);
        break;
    case ct_all_xenon:
        for (int p = 1; p <= numplayers; p++)
            if (p != cplayer) givecards((char)piecesowned, xenon, (char)p);
        if (say) snprintf(say, SAY_SIZE, "%s fills all enemys with xenon.", pl.name);
        break;
    case ct_clear: {
        game_ui.show.redraw();
        // Only an element can be cleared.
        int e = turn_answer(ra_element, npc_move.hate_element, ask_element, 0, element_only);
        gameboard->clear_of(e);
        if (say) snprintf(say, SAY_SIZE, "%s cleared the board of all %ss.", pl.name, piecestr[e]);
        break;
    }
    case ct_gamble18:
        gamble(18, 10, say);
        break;
    case ct_two_lightnigs:
        givecards(2, ltning, (char)cplayer);
        if (say) snprintf(say, SAY_SIZE, "%s %s two lightning cards from the cross.", pl.name, verb);
        break;
    case ct_x3:
        newmultiply(3);
        if (say) snprintf(say, SAY_SIZE, "%s recieves a x3 multiplier on all natural cards.", pl.name);
        break;
    // From here down the outcomes come only from a spin, since the menu ends at option 12.
    case ct_plus_two:
        addpts(2);
        if (say) snprintf(say, SAY_SIZE, "%s recieves a +2 bonus.", pl.name);
        break;
    case ct_plus_five:
        addpts(5);
        if (say) snprintf(say, SAY_SIZE, "%s recieves a +5 bonus.", pl.name);
        break;
    case ct_plus_ten:
        addpts(10);
        if (say) snprintf(say, SAY_SIZE, "%s recieves a +10 bonus.", pl.name);
        break;
    case ct_double_or_nothing:
        doubleornothing(say);
        break;
    default:  // ct_random as an outcome: nothing happens
        break;
    }
}

// The score is p plus otr, but the price comes off otr alone. With p = 4 and otr = 3 the player
// may pick 0 to 7; buying 5 leaves otr at -2 and a score of 2.
void actspecial(char* say)
{
    playertyp& pl = player[cplayer];
    int count = cross_option_count(pl.p + pl.otr);
    options_on_offer = count;
    int pick = turn_answer(ra_option, npc_move.cross_choice, ask_option, count, option_on_offer);

    int i_spinned = pick == ct_random;
    // Paid before the outcome runs, because gamble counts its price as already paid. A spin costs
    // 1 point whatever it lands on.
    addpts(-pick);
    int outcome = pick;
    if (i_spinned) {
        game_ui.show.redraw();
        // The row drawn replaces the pick as the outcome, while i_spinned still remembers that it
        // came from the wheel.
        outcome = spinner();
        char line[40];
        snprintf(line, sizeof line, "spinner = %i", outcome);
        game_ui.show.console(line);
    }
    cross_act(outcome, i_spinned, say);
    game_ui.show.redraw();
}
