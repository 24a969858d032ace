// The game log: the latest messages, each echoed on standard output.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "replay.h"
#include "vorna.h"

GAMELOG::GAMELOG() : dirty(0)
{
    for (int i = 0; i < GAMELOG_LINES; i++) glog[i] = nullptr;
}

GAMELOG::~GAMELOG()
{
    for (int i = 0; i < GAMELOG_LINES; i++) free(glog[i]);
}

void GAMELOG::add(const char* s)
{
    free(glog[GAMELOG_LINES - 1]);
    for (int i = GAMELOG_LINES - 1; i > 0; i--) glog[i] = glog[i - 1];
    if (!s) s = "";
    glog[0] = strdup(s);
    if (!replaying_game()) printf("> %s\n", s);
}
