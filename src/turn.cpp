// Turns: a human's or a computer player's move, carried out; the end of a game.
#include "vorna.h"

ai_move npc_move;
const char* vornastr = "Vorna";

int between(int i, int lo, int hi)
{
    return lo <= i && i <= hi;
}

int try_turn(int&, int&) { return 0; }
void playgame() {}
