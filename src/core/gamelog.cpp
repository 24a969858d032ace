// The game log: the latest messages, each echoed on the front end's console.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "front.h"
#include "vorna.h"

// s (of len bytes) into a buffer of size bytes, cut to fit. A line is
// added at every move, so this is plain copying rather than formatting.
static void copy_cut(char* to, size_t size, const char* s, size_t len)
{
    if (len > size - 1) len = size - 1;
    memcpy(to, s, len);
    to[len] = 0;
}

GAMELOG::GAMELOG()
{
    glog.n = 0;
    glog.first = 0;
    for (int i = 0; i < GAMELOG_LINES; i++) glog.text[i][0] = 0;
}

void GAMELOG::add(const char* s)
{
    if (!s) s = "";
    // The oldest line, when all are taken, makes room for the newest.
    glog.first = (glog.first + GAMELOG_LINES - 1) % GAMELOG_LINES;
    size_t len = strlen(s);
    copy_cut(glog.text[glog.first], GAMELOG_LINE_SIZE, s, len);
    if (glog.n < GAMELOG_LINES) glog.n++;
    char line[2 * GAMELOG_LINE_SIZE] = "> ";
    copy_cut(line + 2, sizeof line - 2, s, len);
    game_ui.show.console(line);
}
