// Computer players: the registry of player kinds and the random player.
#include <stdio.h>
#include <stdlib.h>

#include "front.h"
#include "vorna_ai.h"

// Ties each kind number to a move function and its variant, translates between kind numbers and
// list positions, and holds one complete player that moves at random. That player settles the card
// answers together with the placement, whichever card it drew.
int ai_depth = 0;

// Indexed in step with ai_name_list. Kind 0, the human, has no move function; kinds 2 to 4 share
// one function and differ only in the variant.
ai_container ai_list[NUM_AI_KINDS] = {
    {nullptr, 0},
    {ai_stoopid, 0},
    {ai_exoskeleton, 0},
    {ai_exoskeleton, 2},
    {ai_exoskeleton, 1},
    {ai_master, 5},
    {ai_rookie, 6},
    {ai_grandmaster, 7},
};

const char* ai_name_list[NUM_AI_KINDS] = {"Human", "Stoopid", "Sparky", "Holes", "Mega-X", "Master", "Rookie",
                                             "Grandmaster"};

// Stoopid, Rookie, Sparky, Mega-X, Holes, Master, Grandmaster.
const int ai_strength_order[NUM_AI_KINDS] = {0, 1, 6, 2, 4, 3, 5, 7};

int ai_kind_at(int pos)
{
    return pos >= 0 && pos < NUM_AI_KINDS ? ai_strength_order[pos] : 0;
}

int ai_position_of(int kind)
{
    for (int p = 0; p < NUM_AI_KINDS; p++)
        if (ai_strength_order[p] == kind) return p;
    return 0;
}

void ai_stoopid(ai_move& move, BOARD* brd, int mover, int /*ai_var*/)
{
    ai_depth++;
    int wtf_counter = 16;
    do {
        move.play_card = rand() % piecesowned;
        move.play_x = rand() % numsq;
        move.play_y = rand() % numsq;
        wtf_counter--;
    } while (brd->whatis(move.play_x, move.play_y) != none && wtf_counter > 0);

    // The counter runs out after sixteen draws. The first empty square in x, then y order is taken
    // instead; on a full board both coordinates stay -1.
    if (wtf_counter == 0) {
        move.play_x = move.play_y = -1;
        for (int x = 0; x < numsq && move.play_x < 0; x++)
            for (int y = 0; y < numsq; y++)
                if (brd->whatis(x, y) == none) {
                    move.play_x = x;
                    move.play_y = y;
                    break;
                }
    }

    int r;
    // Redraws until another player comes up, so it needs at least two players to end.
    do {
        r = rand() % numplayers + 1;
    } while (r == mover);
    move.worst_enemy = r;
    move.swap_with = r;

    move.cross_choice = 1;
    int e = rand() % 7 + 1;
    move.wild_choice = e;
    move.hate_element = e;
    move.gamble_choice = 5;
    move.season_choice = rand() % 5;

    if (ai_depth == 1)
        game_ui.show.computer_move({"Stoopid", move.play_card, piecesowned, move.play_x, move.play_y});
    ai_depth--;
}
