// The subjects of the game's pictures: each draws one picture of a family
// (fire, wood burning, ...) for its step k of the family's animation.
#ifndef ART_PICTURES_H
#define ART_PICTURES_H

#include <string>

#include "raster.h"

struct Ctx {
    Canvas& c;
    Col ink;      // outline colour
    float ow;     // outline width
    bool shadows; // soft drop shadows (only on pictures with one square colour)
};

// Draws subject `name` at step k. Returns 0 for an unknown subject.
int draw_subject(const std::string& name, int k, Ctx& x);

// The full-screen background picture.
void draw_background(Canvas& c);

#endif
