// The game log.
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "graphics.h"
#include "qfe.h"
#include "vorna.h"

// Keeps the latest log lines as heap strings it owns, newest in slot 0, and draws them upwards in
// a right-hand column. Slots start null, which free() accepts and draw() skips.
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
    // Only pointers move, so slot 0 must be replaced next or two slots would own one string.
    for (int i = GAMELOG_LINES - 1; i > 0; i--) glog[i] = glog[i - 1];
    glog[0] = strdup(s ? s : "");
    printf("> %s\n", glog[0]);
}

int gamelog_x(int w)
{
    return w - LOG_COLUMN_W;
}

int gamelog_line_y(int h, int i)
{
    return h - 60 - 12 * i;
}

int gamelog_line_level(int i)
{
    if (i <= 24) return 255;
    int v = 255 - 32 * (i - 24);
    return v < 48 ? 48 : v;
}

void GAMELOG::draw()
{
    if (ai_test || !buffer) return;
    int x = gamelog_x(buffer->w);
    if (vorna_splash) blit(vorna_splash, buffer, x, top, x, top, 220, buffer->h - top);
    for (int i = 0; i < GAMELOG_LINES; i++) {
        if (!glog[i]) continue;
        int v = gamelog_line_level(i);
        int c = v == 255 ? White : makecol(v, v, v);
        textout_ex(buffer, font_super_micro, glog[i], x, gamelog_line_y(buffer->h, i), c, -1);
    }
}
