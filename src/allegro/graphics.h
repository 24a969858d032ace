// Fitting the square pictures to the screen.
#ifndef GRAPHICS_H
#define GRAPHICS_H

#define NUM_SPRITES 113
// The direction arrow and the background in the image datafile.
#define VORNA_ARROW_PICTURE 4
#define VORNA_SPLASH_PICTURE 81

// Sizes of the pictures the game can use: square pictures (all but the
// arrow and the background) from SQUARE_MIN to SQUARE_MAX pixels a side,
// all the size of object 0; the arrow no wider than a square and at most
// the square's height + 6 high. They are shown at the size the screen's
// layout gives, filtered from these.
#define SQUARE_MIN 16
#define SQUARE_MAX 512
// The plain background of the high-contrast look (red, green, blue).
#define HIGH_CONTRAST_BACKGROUND 8, 8, 12

struct datobj_info;
// 1 if the objects a datafile check found (count of them, info on the
// first NUM_SPRITES) are pictures the game can draw from; else 0 with a
// one-line reason in why.
int images_usable(const datobj_info* info, int count, char* why, int why_len);

struct BITMAP;
// Picture idx of the image datafile at the size the frame's layout shows it
// (the arrow as wide as its column); made once and kept until the size or
// the pictures change. The background is given as it is.
BITMAP* shown_picture(int idx);
// A new picture of w x h made from src: filtered down (the average of the
// area each pixel covers) or blended up; the mask colour stays see-through
// where most of what a pixel covers is. nullptr when out of memory.
BITMAP* resample_picture(BITMAP* src, int w, int h);
// Forgets the pictures made for the screen (before the datafile goes).
void drop_shown_pictures();

#endif
