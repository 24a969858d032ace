// The frame step and screenshots: the parts that need no screen.
#ifndef POINTER_H
#define POINTER_H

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

#endif
