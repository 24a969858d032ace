// How the players are told apart on the screen: a colour each, chosen
// together so that the six stay apart for the common colour-vision
// deficiencies and read on a dark plate and under black text, and a sign
// each (a shape) that needs no colour at all.
#ifndef PLAYER_LOOK_H
#define PLAYER_LOOK_H

#include "colour_vision.h"
#include "vorna.h"

struct BITMAP;

// The players' colours by player number; 0 (nobody) is black.
extern const rgb8 player_rgb[MAX_PLAYERS + 1];

// Behind a player's name and total, and behind the results' rows: a plate
// dark enough for every player colour to read on it.
extern const rgb8 name_plate_rgb;

// The players' colours must keep at least this CIEDE2000 difference from
// one another with normal vision and under each simulated deficiency, and
// at least this contrast ratio against the name plate and against black
// text on the turn band.
#define PLAYER_COLOUR_MIN_DIFFERENCE 20.0
#define PLAYER_TEXT_MIN_CONTRAST 4.5

// The shapes of the signs, by player number (1 .. 6): circle, square,
// triangle, diamond, plus, star.
enum player_sign_shape { sign_none, sign_circle, sign_square, sign_triangle, sign_diamond,
                         sign_plus, sign_star };
int player_sign(int p);

// Draws player p's sign centred on (cx, cy), `size` pixels across: filled
// in colour `fill`, edged in `edge`. Nothing for player 0.
void draw_player_sign(BITMAP* b, int p, int cx, int cy, int size, int fill, int edge);

#endif
