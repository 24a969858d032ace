// Colour-vision simulation, luminance contrast and colour difference.
#include <math.h>

#include "colour_vision.h"

// Turns sRGB colours into linear light and from there into what a viewer sees, a luminance or a
// Lab position. least_difference joins the two main paths: it passes each pair through
// simulate_vision and measures what comes out with ciede2000. The functions keep no state, so they
// can be called in any order.
static const double PI = 3.14159265358979323846;

static double to_linear(int c)
{
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
}

static int from_linear(double v)
{
    // The vision matrices can leave the range 0 to 1: pure red seen with cv_protanopia gets a blue
    // of -0.003882, which becomes 0 here.
    if (v < 0) v = 0;
    if (v > 1) v = 1;
    double s = v <= 0.0031308 ? 12.92 * v : 1.055 * pow(v, 1 / 2.4) - 0.055;
    return (int)lround(s * 255);
}

// Machado et al. 2009, severity 1.0.
static const double vision_matrix[NUM_COLOUR_VISIONS][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
     {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
     {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
     {0.004733, 0.691367, 0.303900}},
};

rgb8 simulate_vision(rgb8 c, int v)
{
    // Normal vision needs no matrix, and a v outside the enum returns the colour unchanged instead
    // of indexing past the table.
    if (v <= cv_normal || v >= NUM_COLOUR_VISIONS) return c;
    double in[3] = {to_linear(c.r), to_linear(c.g), to_linear(c.b)}, out[3];
    for (int i = 0; i < 3; i++)
        out[i] = vision_matrix[v][i][0] * in[0] + vision_matrix[v][i][1] * in[1] +
                 vision_matrix[v][i][2] * in[2];
    return {from_linear(out[0]), from_linear(out[1]), from_linear(out[2])};
}

double relative_luminance(rgb8 c)
{
    return 0.2126 * to_linear(c.r) + 0.7152 * to_linear(c.g) + 0.0722 * to_linear(c.b);
}

double contrast_ratio(rgb8 a, rgb8 b)
{
    double la = relative_luminance(a), lb = relative_luminance(b);
    if (la < lb) {
        double t = la;
        la = lb;
        lb = t;
    }
    // The lighter colour is on top, so the ratio is at least 1. The 0.05 keeps the divisor above
    // zero: white on black gives 1.05 / 0.05 = 21.
    return (la + 0.05) / (lb + 0.05);
}

struct lab {
    double l, a, b;
};

static double lab_f(double t)
{
    // Near black a straight line replaces the cube root, whose slope grows without limit towards
    // 0.
    return t > 216.0 / 24389 ? cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}

static lab to_lab(rgb8 c)
{
    double r = to_linear(c.r), g = to_linear(c.g), b = to_linear(c.b);
    double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    // Dividing by the white point puts white at a and b of about 0; its y is 1 and needs no
    // division.
    double fx = lab_f(x / 0.95047), fy = lab_f(y), fz = lab_f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

static double deg(double rad)
{
    return rad * 180 / PI;
}

static double rad(double d)
{
    return d * PI / 180;
}

double ciede2000(rgb8 ca, rgb8 cb)
{
    lab p = to_lab(ca), q = to_lab(cb);
    double c1 = hypot(p.a, p.b), c2 = hypot(q.a, q.b), cm = (c1 + c2) / 2;
    // g stretches the a axis for dull colours, by up to half near grey, and fades to nothing for
    // vivid ones.
    double cm7 = pow(cm, 7), g = 0.5 * (1 - sqrt(cm7 / (cm7 + pow(25.0, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = hypot(a1, p.b), c2p = hypot(a2, q.b);
    // atan2 gives -180 to 180; this moves it to 0 up to 360. A grey has no hue and counts as 0.
    double h1 = c1p == 0 ? 0 : fmod(deg(atan2(p.b, a1)) + 360, 360);
    double h2 = c2p == 0 ? 0 : fmod(deg(atan2(q.b, a2)) + 360, 360);
    double dl = q.l - p.l, dc = c2p - c1p, dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dhh = 2 * sqrt(c1p * c2p) * sin(rad(dh / 2));
    // With a grey in the pair, hm stays the sum, which is the other colour's hue because the
    // grey's is 0.
    double lm = (p.l + q.l) / 2, cmp = (c1p + c2p) / 2, hm = h1 + h2;
    if (c1p * c2p != 0) {
        // Hues more than 180 apart are averaged across 0: 350 and 20 give (370 - 360) / 2 = 5, not
        // 185.
        if (fabs(h1 - h2) > 180)
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        else
            hm = (h1 + h2) / 2;
    }
    double t = 1 - 0.17 * cos(rad(hm - 30)) + 0.24 * cos(rad(2 * hm)) +
               0.32 * cos(rad(3 * hm + 6)) - 0.20 * cos(rad(4 * hm - 63));
    double dtheta = 30 * exp(-pow((hm - 275) / 25, 2));
    double cmp7 = pow(cmp, 7), rc = 2 * sqrt(cmp7 / (cmp7 + pow(25.0, 7)));
    double sl = 1 + 0.015 * pow(lm - 50, 2) / sqrt(20 + pow(lm - 50, 2));
    double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
    // This term ties the chroma and hue differences together; it matters mainly around hue 275,
    // where dtheta peaks.
    double rt = -sin(rad(2 * dtheta)) * rc;
    double x = dl / sl, y = dc / sc, z = dhh / sh;
    return sqrt(x * x + y * y + z * z + rt * y * z);
}

double least_difference(const rgb8* colours, int n, int v)
{
    // With fewer than two colours there is no pair, and this start value is returned.
    double least = 1e9;
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) {
            double d = ciede2000(simulate_vision(colours[i], v), simulate_vision(colours[j], v));
            if (d < least) least = d;
        }
    return least;
}
