// The intro and credits shown once at start-up: the title flies together
// out of twelve bars of blocks, the credit lines slide in and out, the
// background fades in. Any key skips to the end.
#ifndef INTRO_H
#define INTRO_H

struct BITMAP;

#define TITLE_COLS 64
#define TITLE_ROWS 12
#define NUM_CREDITS 8

extern const float bar_mul[TITLE_ROWS];
extern const char* const credits[NUM_CREDITS + 1];

void vorna_intro();

// The geometry of the intro, for a screen of w x h pixels.
// Block size of one stencil pixel.
int intro_psiz(int w);
// What is left of a phase of `length` ms after `elapsed` ms: 1 at its
// start, 0 from its end on.
double phase_left(int elapsed, int length);
// Screen x of the block of stencil column x in row y at phase_left t.
int title_block_x(int x, int y, int w, double t);
// Screen y of the blocks of stencil row y.
int title_block_y(int y, int w, int h);
// Centre x of a credit line, t from 1 (one and a half screens to the side
// dir) down to 0 (centred) when it slides in, and from 0 to 1 when it
// slides out.
int credit_x(int w, double t, float dir);
// The 64 x 12 stencil of the title: colour 0 where the title is.
BITMAP* make_cutter();

#endif
