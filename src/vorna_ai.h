// Computer players.
#ifndef VORNA_AI_H
#define VORNA_AI_H

#include "vorna.h"

#define NUM_AI_KINDS 5

extern int ai_depth;    // computer-player calls in progress
extern int my_ai_rest;  // pause still owed before the computer moves, ms

extern ai_container ai_list[NUM_AI_KINDS];
extern const char* ai_name_list[NUM_AI_KINDS];

void ai_stoopid(ai_move& move, BOARD* brd, int cplayer, int ai_var);
void ai_exoskeleton(ai_move& move, BOARD* brd, int cplayer, int ai_var);

#endif
