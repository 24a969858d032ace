// The game log: the latest messages, each echoed on the front end's console.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "front.h"
#include "vorna.h"

GAMELOG::GAMELOG() : dirty(0)
{
    glog.n = 0;
    for (int i = 0; i < GAMELOG_LINES; i++) glog.text[i][0] = 0;
}

void GAMELOG::add(const char* s)
{
    if (!s) s = "";
    int keep = glog.n < GAMELOG_LINES ? glog.n : GAMELOG_LINES - 1;
    memmove(glog.text[1], glog.text[0], (size_t)keep * GAMELOG_LINE_SIZE);
    snprintf(glog.text[0], GAMELOG_LINE_SIZE, "%s", s);
    if (glog.n < GAMELOG_LINES) glog.n++;
    char line[2 * GAMELOG_LINE_SIZE];
    snprintf(line, sizeof line, "> %s", s);
    game_ui.show.console(line);
}
