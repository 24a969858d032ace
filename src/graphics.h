// Fitting the square pictures to the screen.
#ifndef GRAPHICS_H
#define GRAPHICS_H

#define NUM_SPRITES 113
#define LOG_COLUMN_W 190

// The three ratios of the scale rule for a screen of w x h, pictures of
// pw x ph and the given game size: [0] board width, [1] hand row width,
// [2] height. Returns the smallest of them and 1.
double scale_ratios(int w, int h, int pw, int ph, int nsq, int nplayers, int hand, double r[3]);
// Side of a picture after shrinking a picture of side `side` by sf.
int scaled_side(int side, double sf);

#endif
