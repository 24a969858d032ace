// The window sizes the game offers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

#include "screen_sizes.h"

static const int usual[][2] = {
    {640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 800},  {1280, 1024},
    {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};
static const int num_usual = sizeof usual / sizeof usual[0];

static int before(int w1, int h1, int w2, int h2)
{
    return w1 < w2 || (w1 == w2 && h1 < h2);
}

screen_size_list usual_sizes_upto(int desk_w, int desk_h, int cur_w, int cur_h)
{
    screen_size_list l;
    l.n = 0;
    int cur_put = cur_w <= 0 || cur_h <= 0;
    for (int i = 0; i < num_usual && l.n < MAX_SCREEN_SIZES - 1; i++) {
        int w = usual[i][0], h = usual[i][1];
        int fits = desk_w <= 0 || desk_h <= 0 || (w <= desk_w && h <= desk_h) || i == 0;
        if (!fits) continue;
        if (!cur_put && before(cur_w, cur_h, w, h)) {
            l.w[l.n] = cur_w;
            l.h[l.n++] = cur_h;
            cur_put = 1;
        }
        if (w == cur_w && h == cur_h) cur_put = 1;
        l.w[l.n] = w;
        l.h[l.n++] = h;
    }
    if (!cur_put) {
        l.w[l.n] = cur_w;
        l.h[l.n++] = cur_h;
    }
    return l;
}

int screen_size_index(const screen_size_list& l, int w, int h)
{
    for (int i = 0; i < l.n; i++)
        if (l.w[i] == w && l.h[i] == h) return i;
    return -1;
}

void screen_size_entries(const screen_size_list& l, char* out, int size)
{
    if (size <= 0) return;
    out[0] = 0;
    int len = 0;
    for (int i = 0; i < l.n; i++) {
        int r = snprintf(out + len, size - len, "%s%ix%i", i ? ";" : "", l.w[i], l.h[i]);
        if (r < 0 || r >= size - len) break;
        len += r;
    }
}

void first_start_mode(int desk_w, int desk_h, int has_window_manager, int& w, int& h, int& windowed)
{
    w = 640;
    h = 480;
    windowed = 1;
    if (desk_w < 640 || desk_h < 480) return;
    if (!has_window_manager) {
        w = desk_w;
        h = desk_h;
        windowed = 0;
        return;
    }
    for (int i = 0; i < num_usual; i++)
        if (usual[i][0] <= desk_w - WINDOW_FRAME_W && usual[i][1] <= desk_h - WINDOW_FRAME_H) {
            w = usual[i][0];
            h = usual[i][1];
        }
}

int window_manager_present()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    // A window manager that follows the desktop conventions names a window
    // of its own on the root window; one that does not still takes the
    // root window's redirection of other windows.
    int found = 0;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type;
        int format;
        unsigned long n, left;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                               &left, &data) == Success &&
            data && n == 1)
            found = 1;
        if (data) XFree(data);
    }
    if (!found) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, DefaultRootWindow(d), &a) && (a.all_event_masks & SubstructureRedirectMask))
            found = 1;
    }
    XCloseDisplay(d);
    return found;
}
