// The window sizes the game offers: the usual screen sizes up to the
// desktop's, the size of a first start, and the list the Video/Sound
// Options dialog shows.
#ifndef SCREEN_SIZES_H
#define SCREEN_SIZES_H

// Room a window manager's frame and panels take round a window.
#define WINDOW_FRAME_W 16
#define WINDOW_FRAME_H 80

#define MAX_SCREEN_SIZES 24

struct screen_size_list {
    int n;
    int w[MAX_SCREEN_SIZES], h[MAX_SCREEN_SIZES];
};

// The usual sizes no larger than desk_w x desk_h (all of them when the
// desktop's size is not known, 0), smallest first; the size in use (cur_w
// x cur_h) is put in its place among them when it is not one of them.
screen_size_list usual_sizes_upto(int desk_w, int desk_h, int cur_w, int cur_h);

// Position of w x h in the list, or -1.
int screen_size_index(const screen_size_list& l, int w, int h);

// The list as the dialog's entries: "640x480;800x600;...".
void screen_size_entries(const screen_size_list& l, char* out, int size);

// The mode of a first start (no size in vorna.cfg) on a desktop of desk_w x
// desk_h: with a window manager, a window of the largest usual size that
// fits the desktop with room for the frame; without one, the whole screen at
// the desktop's own size. An unknown desktop (0) gives a 640x480 window.
void first_start_mode(int desk_w, int desk_h, int has_window_manager, int& w, int& h, int& windowed);

// 1 when a window manager runs on the X display the game uses.
int window_manager_present();

#endif
