// Drawing the board, the squares, the hands and the status line.
#include <allegro.h>

#include "vorna.h"

int carddrop = 0;

void BOARD::draw() {}
void draw_spot(spot*, int, int) {}
void drawplayershand() {}
void outstr(const char*) {}
