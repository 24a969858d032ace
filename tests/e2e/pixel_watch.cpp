// Watches screen pixels for a colour that shows only for a moment (a mark
// that blinks), for the end-to-end tests:
//   pixel_watch RRGGBB STOPFILE x y [x y ...]
// reads the points off the X screen every few milliseconds until STOPFILE
// exists (at most a minute), then prints one line a point: 1 if the colour
// was seen there, 0 if not. A screenshot taken now and then can miss a
// blink on a busy machine; this looks at every frame the game shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 5 || argc % 2 != 1) {
        fprintf(stderr, "usage: pixel_watch RRGGBB STOPFILE x y [x y ...]\n");
        return 2;
    }
    unsigned long want = strtoul(argv[1], nullptr, 16);
    const char* stop = argv[2];
    std::vector<int> xs, ys;
    for (int i = 3; i + 1 < argc; i += 2) {
        xs.push_back(atoi(argv[i]));
        ys.push_back(atoi(argv[i + 1]));
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        fprintf(stderr, "pixel_watch: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XWindowAttributes attr;
    XGetWindowAttributes(d, root, &attr);
    // The smallest rectangle holding every point, read in one request.
    int x0 = xs[0], y0 = ys[0], x1 = xs[0], y1 = ys[0];
    for (size_t i = 0; i < xs.size(); i++) {
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= attr.width || ys[i] >= attr.height) {
            fprintf(stderr, "pixel_watch: %d,%d is off the screen\n", xs[i], ys[i]);
            return 2;
        }
        if (xs[i] < x0) x0 = xs[i];
        if (xs[i] > x1) x1 = xs[i];
        if (ys[i] < y0) y0 = ys[i];
        if (ys[i] > y1) y1 = ys[i];
    }
    std::vector<int> seen(xs.size(), 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (access(stop, F_OK) != 0 && std::chrono::steady_clock::now() < give_up) {
        XImage* img = XGetImage(d, root, x0, y0, x1 - x0 + 1, y1 - y0 + 1, AllPlanes, ZPixmap);
        if (img) {
            for (size_t i = 0; i < xs.size(); i++) {
                unsigned long p = XGetPixel(img, xs[i] - x0, ys[i] - y0);
                unsigned long rgb = ((p & img->red_mask) >> 16 & 0xff) << 16 |
                                    ((p & img->green_mask) >> 8 & 0xff) << 8 |
                                    (p & img->blue_mask & 0xff);
                if (rgb == want) seen[i] = 1;
            }
            XDestroyImage(img);
        }
        usleep(5000);
    }
    for (int s : seen) printf("%d\n", s);
    XCloseDisplay(d);
    return 0;
}
