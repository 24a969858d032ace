// A small anti-aliased vector rasteriser for the game's pictures.
// Shapes are drawn in picture units (one unit = one output pixel) onto a
// supersampled canvas of premultiplied colour, which is then reduced to the
// output size.
#ifndef ART_RASTER_H
#define ART_RASTER_H

#include <functional>
#include <vector>

struct Pt {
    float x, y;
};
typedef std::vector<Pt> Path;    // a polyline or a closed contour
typedef std::vector<Path> Shape; // closed contours, nonzero winding

struct Col {
    float r, g, b, a; // straight (not premultiplied), 0..1
};

Col rgb(int r, int g, int b, float a = 1.0f);
Col hexc(unsigned v, float a = 1.0f);
Col mix(Col a, Col b, float t);
Col lighten(Col c, float t); // towards white
Col darken(Col c, float t);  // towards black
Col with_alpha(Col c, float a);

typedef std::function<Col(float, float)> Paint;
Paint flat(Col c);
Paint linear(Pt p0, Col c0, Pt p1, Col c1);
Paint radial(Pt centre, float r, Col c0, Col c1);
// A rounded body lit from the top left: highlight near `light`, the base
// colour further out and a darker rim at `r` from `centre`.
Paint lit(Col base, Pt centre, float r);

// ---- shape construction ----------------------------------------------
Path circle(float cx, float cy, float r, int n = 0);
Path ellipse(float cx, float cy, float rx, float ry, float rot_deg = 0, int n = 0);
Path rect(float x0, float y0, float x1, float y1);
Path rrect(float x0, float y0, float x1, float y1, float r);
Path star(float cx, float cy, float r_out, float r_in, int points, float rot_deg);
Path arc(float cx, float cy, float r, float a0_deg, float a1_deg, int n = 0);
Path quad_bez(Pt a, Pt c, Pt b, int n = 16);
Path cubic_bez(Pt a, Pt c1, Pt c2, Pt b, int n = 24);
// Smooth closed curve through the points (Catmull-Rom).
Path smooth_closed(const Path& pts, int per_seg = 8);
// Smooth open curve through the points.
Path smooth_open(const Path& pts, int per_seg = 8);
Path append(Path a, const Path& b);

Path translate(Path p, float dx, float dy);
Path rotate(Path p, float cx, float cy, float deg);
Path scale(Path p, float cx, float cy, float sx, float sy);
Shape translate(Shape s, float dx, float dy);
Shape rotate(Shape s, float cx, float cy, float deg);
Shape scale(Shape s, float cx, float cy, float sx, float sy);
Path reversed(Path p);

// ---- canvas ----------------------------------------------------------
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
};

struct Canvas {
    int w, h; // in output pixels
    int ss;   // subpixels per pixel along each axis
    int sw, sh;
    std::vector<Col> px; // premultiplied, sw * sh

    Canvas(int w_, int h_, int ss_);
    Mask empty_mask() const;
    void fill_mask(Mask& m, const Shape& s) const;
    void stroke_mask(Mask& m, const Path& p, float width, bool closed) const;
    void blur(Mask& m, float radius) const;

    void comp(const Mask& m, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& s, const Paint& paint, float opacity = 1.0f);
    void fill(const Path& p, const Paint& paint, float opacity = 1.0f);
    void stroke(const Path& p, float width, const Paint& paint,
                bool closed = false, float opacity = 1.0f);
    // An ink outline of `ow` outside the shape's edge, with the inside
    // inked too (fills drawn after it cover that).
    void outline(const Shape& s, float ow, Col ink);
    // Fill with an ink outline of `ow` outside the shape's edge.
    void body(const Shape& s, const Paint& paint, float ow, Col ink);
    void body(const Path& p, const Paint& paint, float ow, Col ink);
    // A soft halo of colour c around the shape.
    void glow(const Shape& s, Col c, float radius, float opacity);
    // A soft drop shadow under the shape.
    void shadow(const Shape& s, float dx, float dy, float radius, float opacity);
    // A soft drop shadow under a line of the given width.
    void line_shadow(const Path& p, float width, float dx, float dy, float radius, float opacity);
    // Everything drawn so far, faded by factor (for fade-outs).
    void fade(float factor);

    // Reduce to w * h premultiplied pixels.
    // The picture at `scale` output pixels a unit (ss a multiple of it).
    std::vector<Col> reduce(int scale = 1) const;
};

float clampf(float v, float lo, float hi);
float lerp(float a, float b, float t);
float smoothstep(float e0, float e1, float x);
// Deterministic hash noise in 0..1.
float hash2(int x, int y, int seed);
float vnoise(float x, float y, int seed); // smooth value noise 0..1

const float PI_F = 3.14159265358979f;
inline float rad(float deg) { return deg * PI_F / 180.0f; }

#endif
