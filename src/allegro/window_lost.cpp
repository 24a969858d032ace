// The game's window taken away by the system: an X error (the window
// destroyed under the game) or the X connection lost. The game ends there,
// with a line on the console, instead of in the X library's own exit; every
// complete turn is already saved, so the next start goes on from there.
#include "window_lost.h"

#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

#include "savegame.h"

static void end_without_window(const char* what)
{
    // The save being written is let finish; nothing new is saved from
    // here (the library may call from another thread, mid-turn).
    save_writer_finish();
    printf("The game's window is gone (%s). The game goes on from its last complete turn at the next start.\n",
           what);
    fflush(stdout);
    _exit(1);
}

static int on_x_error(Display* d, XErrorEvent* e)
{
    char text[120] = "";
    XGetErrorText(d, e->error_code, text, sizeof text);
    char what[200];
    snprintf(what, sizeof what, "X error: %s", text);
    end_without_window(what);
    return 0;
}

static int on_x_connection_lost(Display*)
{
    end_without_window("the X connection was lost");
    return 0;
}

void watch_the_window()
{
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}
