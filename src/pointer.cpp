// The frame step: mouse pointer, showing the back buffer, screenshots.
#include <allegro.h>

#include "vorna.h"

int mosbut = 0, moscol = 0, mosrow = 0;
int do_scr_shot = 0;

int blinkmouse() { return 0; }
void check_screen_shot() {}
