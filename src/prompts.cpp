// Questions to the players: season change, opponents, elements, yes or no.
#include "vorna.h"

void doseasonchange(char*) {}
int pick_enemy() { return cplayer == 1 ? 2 : 1; }
int getelechoice() { return wind; }
int askyn(const char*) { return 0; }
