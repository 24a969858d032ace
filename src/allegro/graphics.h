// Fitting the square pictures to the screen.
#ifndef GRAPHICS_H
#define GRAPHICS_H

#define NUM_SPRITES 113
#define LOG_COLUMN_W 190

// Sizes of the pictures the layout can use: square pictures (all but the
// arrow and the background) from SQUARE_MIN to SQUARE_MAX pixels a side,
// all the size of object 0; the arrow at most ARROW_MAX_W wide and at most
// the square's height + 6 high.
#define SQUARE_MIN 16
#define SQUARE_MAX 128
#define ARROW_MAX_W 32
// The plain background of the high-contrast look (red, green, blue).
#define HIGH_CONTRAST_BACKGROUND 8, 8, 12

struct datobj_info;
// 1 if the objects a datafile check found (count of them, info on the
// first NUM_SPRITES) are pictures the game can draw from; else 0 with a
// one-line reason in why.
int images_usable(const datobj_info* info, int count, char* why, int why_len);

// The three ratios of the scale rule for a screen of w x h, pictures of
// pw x ph and the given game size: [0] board width, [1] hand row width,
// [2] height. Returns the smallest of them and 1.
double scale_ratios(int w, int h, int pw, int ph, int nsq, int nplayers, int hand, double r[3]);
// Side of a picture after shrinking a picture of side `side` by sf.
int scaled_side(int side, double sf);

#endif
