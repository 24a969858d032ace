// The frame step and screenshots.
#ifndef POINTER_H
#define POINTER_H

#include <allegro.h>

// The frame step (blinkmouse, screen.h) is made of these two.
// The back buffer to the screen: what changed copied (or the whole of it on
// a frame that goes the full way), the pointer in the colour of the turn,
// the screenshot key, the end of the frame, the music kept going. Nothing
// in the unattended test mode.
void show_frame();
// The mouse polled and sampled; with the input latch, the next click it
// caught. A click is reported once every button is up: 1 with mosbut,
// moscol and mosrow set, else 0.
int read_click();

#define SCR_SHOT_LAST 100
// Room for the longest screenshot folder (199 characters) and the name.
#define SCR_SHOT_NAME_LEN 216

// Writes into name (size bytes) the file the next screenshot goes to:
// "<dir>vornaNNN.bmp" with the lowest NNN from 1 whose file does not exist,
// or 100 when 1 to 99 all exist. Returns NNN, or 0 when the name does not
// fit (a name is never cut).
int screenshot_name(const char* dir, char* name, int size);

// The pointer polygon: 7 points of an arrow with its tip at (0, 0).
extern const int arrow[7][2];

// The pointer's scale: msize at 640x480, growing with the window's layout.
int pointer_scale();
// The pointer's sprite (mouse_arrow) for the frame's layout, in the colour
// of the turn: 10 x pointer_scale() pixels square, made anew when the scale
// changes.
BITMAP* pointer_sprite();

#endif
