// The game's window taken away by the system (an X error, the X connection
// lost): the game ends with a console line instead of a crash.
#ifndef WINDOW_LOST_H
#define WINDOW_LOST_H

// Once the window is open.
void watch_the_window();

#endif
