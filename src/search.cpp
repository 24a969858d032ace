// Look-ahead computer players.
#include "vorna_ai.h"

// Until the search lands, the look-ahead seats play as the random player.
void ai_exoskeleton(ai_move& move, BOARD* brd, int cplayer, int /*ai_var*/)
{
    ai_depth++;
    ai_stoopid(move, brd, cplayer, 0);
    ai_depth--;
}
