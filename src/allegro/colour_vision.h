// How colours look to players with the common colour-vision deficiencies,
// and how far apart two colours are: the arithmetic behind the choice of
// the players' colours (player_look.h), kept apart from any screen.
#ifndef COLOUR_VISION_H
#define COLOUR_VISION_H

struct rgb8 {
    int r, g, b;  // sRGB, 0 .. 255
};

enum colour_vision {
    cv_normal,
    cv_protanopia,    // no long-wave (red) cones
    cv_deuteranopia,  // no medium-wave (green) cones
    cv_tritanopia,    // no short-wave (blue) cones
    NUM_COLOUR_VISIONS
};

// Colour c as seen with vision v: the full-severity matrices of Machado,
// Oliveira and Fernandes (2009), applied to linear sRGB.
rgb8 simulate_vision(rgb8 c, int v);

// Relative luminance (0 black .. 1 white) and the contrast ratio of two
// colours (1 .. 21), as the web accessibility guidelines (WCAG 2) count
// them.
double relative_luminance(rgb8 c);
double contrast_ratio(rgb8 a, rgb8 b);

// The CIEDE2000 colour difference of two sRGB colours (D65 white): about
// 2.3 is just noticeable side by side.
double ciede2000(rgb8 a, rgb8 b);

// The smallest CIEDE2000 difference between any two of the n colours as
// seen with vision v.
double least_difference(const rgb8* colours, int n, int v);

#endif
