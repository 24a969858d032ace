/*
 * A small software rasteriser that works in picture units on a canvas holding ss by ss samples per
 * picture pixel. Path builders return point lists and a Shape groups several of them. The canvas
 * turns a shape into a coverage mask by filling or stroking, may blur it, and then comp colours
 * the covered samples through a Paint, a function from position to colour. Samples are stored with
 * colour already multiplied by alpha, while paints return plain colours. Later drawing lands on
 * top of earlier drawing, and reduce averages the samples into the finished image.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Eased ramp from 0 to 1 with zero slope at both ends. Passing e0 greater than e1 gives a falling
// ramp: edges 1 and 0 with x 0.25 give t = 0.75. The edges must differ, as their difference is the
// divisor.
float smoothstep(float e0, float e1, float x)
{
    float t = clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Repeatable pseudo-random value from 0 to 1 inclusive for a lattice point. The arithmetic is
// unsigned so that negative coordinates and overflow wrap in a defined way.
float hash2(int x, int y, int seed)
{
    unsigned h = (unsigned)x * 374761393u + (unsigned)y * 668265263u + (unsigned)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xffffff) / (float)0xffffff;
}

// Blends the hashes of the four surrounding lattice points, so neighbouring cells agree along
// their shared edges.
float vnoise(float x, float y, int seed)
{
    // floor rather than a plain cast keeps fx and fy in 0 to 1 for negative input: -0.25 gives
    // cell -1 and fraction 0.75.
    int xi = (int)std::floor(x), yi = (int)std::floor(y);
    float fx = x - xi, fy = y - yi;
    // Easing the fractions flattens the slope at cell borders, which hides the grid that straight
    // interpolation would show.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash2(xi, yi, seed), b = hash2(xi + 1, yi, seed);
    float c = hash2(xi, yi + 1, seed), d = hash2(xi + 1, yi + 1, seed);
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

// ---- colours -----------------------------------------------------------
Col rgb(int r, int g, int b, float a) { return Col{r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Col hexc(unsigned v, float a) { return rgb((v >> 16) & 255, (v >> 8) & 255, v & 255, a); }
Col mix(Col a, Col b, float t)
{
    return Col{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// The white target carries c's own alpha, so only the colour moves and the opacity stays; darken
// does the same with black.
Col lighten(Col c, float t) { return mix(c, Col{1, 1, 1, c.a}, t); }
Col darken(Col c, float t) { return mix(c, Col{0, 0, 0, c.a}, t); }
Col with_alpha(Col c, float a) { return Col{c.r, c.g, c.b, a}; }

Paint flat(Col c)
{
    return [c](float, float) { return c; };
}

// Projects each position onto the line p0 to p1 and clamps, so the end colours continue beyond
// both ends.
Paint linear(Pt p0, Col c0, Pt p1, Col c1)
{
    float dx = p1.x - p0.x, dy = p1.y - p0.y;
    float len2 = dx * dx + dy * dy;
    // With p0 equal to p1 the dot product is 0, so this avoids dividing by zero and yields c0
    // everywhere.
    if (len2 <= 0) len2 = 1;
    // Captured by value, because the returned paint outlives these locals.
    return [=](float x, float y) {
        float t = ((x - p0.x) * dx + (y - p0.y) * dy) / len2;
        return mix(c0, c1, clampf(t, 0, 1));
    };
}

Paint radial(Pt c, float r, Col c0, Col c1)
{
    return [=](float x, float y) {
        float d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)) / r;
        return mix(c0, c1, clampf(d, 0, 1));
    };
}

// Ball-like shading: hi at an off-centre light, base at 0.45 of the range, lo at its end. The
// light sits about 0.6 r from the centre, so the farthest rim point is about 1.6 r away, which is
// where the range ends.
Paint lit(Col base, Pt centre, float r)
{
    Col hi = lighten(base, 0.45f);
    Col lo = darken(base, 0.35f);
    Pt light{centre.x - r * 0.4f, centre.y - r * 0.45f};
    return [=](float x, float y) {
        float d = std::sqrt((x - light.x) * (x - light.x) + (y - light.y) * (y - light.y)) / (r * 1.6f);
        d = clampf(d, 0, 1);
        if (d < 0.45f) return mix(hi, base, d / 0.45f);
        return mix(base, lo, (d - 0.45f) / 0.55f);
    };
}

// ---- shapes ------------------------------------------------------------
static int seg_count(float r, int n) { return n > 0 ? n : std::max(24, (int)(r * 6)); }

Path circle(float cx, float cy, float r, int n) { return ellipse(cx, cy, r, r, 0, seg_count(r, n)); }

Path ellipse(float cx, float cy, float rx, float ry, float rot_deg, int n)
{
    n = seg_count(std::max(rx, ry), n);
    Path p;
    float cr = std::cos(rad(rot_deg)), sr = std::sin(rad(rot_deg));
    for (int i = 0; i < n; i++) {
        float a = 2 * PI_F * i / n;
        float x = rx * std::cos(a), y = ry * std::sin(a);
        p.push_back(Pt{cx + x * cr - y * sr, cy + x * sr + y * cr});
    }
    return p;
}

Path rect(float x0, float y0, float x1, float y1)
{
    return Path{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Four quarter arcs in order of rising angle. Each starts where the next straight side begins, so
// joining the lists draws the sides without extra points, and the fill closes the last one.
Path rrect(float x0, float y0, float x1, float y1, float r)
{
    Path p = append(arc(x1 - r, y0 + r, r, -90, 0, 8), arc(x1 - r, y1 - r, r, 0, 90, 8));
    p = append(p, arc(x0 + r, y1 - r, r, 90, 180, 8));
    return append(p, arc(x0 + r, y0 + r, r, 180, 270, 8));
}

// Vertices alternate between ro and ri, starting with an outer tip towards smaller y when rot_deg
// is 0. Five points give ten vertices, 36 degrees apart.
Path star(float cx, float cy, float ro, float ri, int points, float rot_deg)
{
    Path p;
    for (int i = 0; i < points * 2; i++) {
        float a = rad(rot_deg - 90) + PI_F * i / points;
        float r = (i & 1) ? ri : ro;
        p.push_back(Pt{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

Path arc(float cx, float cy, float r, float a0, float a1, int n)
{
    // Takes the arc's share of a full circle's segments: radius 10 over 90 degrees gives 15. Both
    // end points are emitted, hence n + 1 points.
    if (n <= 0) n = std::max(4, (int)(std::fabs(a1 - a0) / 360.0f * seg_count(r, 0)));
    Path p;
    for (int i = 0; i <= n; i++) {
        float a = rad(lerp(a0, a1, (float)i / n));
        p.push_back(Pt{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

Path quad_bez(Pt a, Pt c, Pt b, int n)
{
    Path p;
    for (int i = 0; i <= n; i++) {
        float t = (float)i / n, u = 1 - t;
        p.push_back(Pt{u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return p;
}

Path cubic_bez(Pt a, Pt c1, Pt c2, Pt b, int n)
{
    Path p;
    for (int i = 0; i <= n; i++) {
        float t = (float)i / n, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        p.push_back(Pt{w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y});
    }
    return p;
}

// Catmull-Rom segment: passes through p1 at t = 0 and p2 at t = 1, while p0 and p3 only shape the
// tangents.
static Pt catmull(Pt p0, Pt p1, Pt p2, Pt p3, float t)
{
    float t2 = t * t, t3 = t2 * t;
    return Pt{0.5f * ((2 * p1.x) + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                      (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
              0.5f * ((2 * p1.y) + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                      (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)};
}

// Gives per points for each input point. A segment's end is left out because the next segment
// emits it as its start; adding n - 1 keeps the wrapped index from going negative.
Path smooth_closed(const Path& pts, int per)
{
    Path p;
    int n = (int)pts.size();
    for (int i = 0; i < n; i++)
        for (int k = 0; k < per; k++)
            p.push_back(catmull(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], (float)k / per));
    return p;
}

Path smooth_open(const Path& pts, int per)
{
    Path p;
    int n = (int)pts.size();
    if (n < 2) return pts;
    for (int i = 0; i < n - 1; i++) {
        // The missing neighbour at each end is made by mirroring the second point through the end
        // point, so the curve leaves the end heading towards its neighbour.
        Pt p0 = i > 0 ? pts[i - 1] : Pt{2 * pts[0].x - pts[1].x, 2 * pts[0].y - pts[1].y};
        Pt p3 = i + 2 < n ? pts[i + 2] : Pt{2 * pts[n - 1].x - pts[n - 2].x, 2 * pts[n - 1].y - pts[n - 2].y};
        for (int k = 0; k < per; k++) p.push_back(catmull(p0, pts[i], pts[i + 1], p3, (float)k / per));
    }
    // The loops stop short of t = 1, so the final point has to be added here.
    p.push_back(pts[n - 1]);
    return p;
}

Path append(Path a, const Path& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Path translate(Path p, float dx, float dy)
{
    for (Pt& q : p) {
        q.x += dx;
        q.y += dy;
    }
    return p;
}

// Positive angles turn +x towards +y: (1, 0) about the origin by 90 degrees becomes (0, 1).
Path rotate(Path p, float cx, float cy, float deg)
{
    float c = std::cos(rad(deg)), s = std::sin(rad(deg));
    for (Pt& q : p) {
        float x = q.x - cx, y = q.y - cy;
        q.x = cx + x * c - y * s;
        q.y = cy + x * s + y * c;
    }
    return p;
}

Path scale(Path p, float cx, float cy, float sx, float sy)
{
    for (Pt& q : p) {
        q.x = cx + (q.x - cx) * sx;
        q.y = cy + (q.y - cy) * sy;
    }
    return p;
}

Shape translate(Shape s, float dx, float dy)
{
    for (Path& p : s) p = translate(p, dx, dy);
    return s;
}
Shape rotate(Shape s, float cx, float cy, float deg)
{
    for (Path& p : s) p = rotate(p, cx, cy, deg);
    return s;
}
Shape scale(Shape s, float cx, float cy, float sx, float sy)
{
    for (Path& p : s) p = scale(p, cx, cy, sx, sy);
    return s;
}

// Turns the winding direction round. Under the rule in fill_mask, a reversed path inside another
// one cancels its winding and cuts a hole.
Path reversed(Path p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// ---- canvas ------------------------------------------------------------
Canvas::Canvas(int w_, int h_, int ss_) : w(w_), h(h_), ss(ss_), sw(w_ * ss_), sh(h_ * ss_)
{
    px.assign((size_t)sw * sh, Col{0, 0, 0, 0});
}

Mask Canvas::empty_mask() const
{
    Mask m;
    m.w = sw;
    m.h = sh;
    m.v.assign((size_t)sw * sh, 0.0f);
    return m;
}

// Scanline fill with the non-zero winding rule, testing sample centres. It only writes 1 and never
// clears, so several shapes can be gathered in one mask.
void Canvas::fill_mask(Mask& m, const Shape& s) const
{
    struct X {
        float x;
        int d;
    };
    std::vector<X> xs;
    for (int j = 0; j < sh; j++) {
        float y = (j + 0.5f) / ss;
        xs.clear();
        for (const Path& p : s) {
            int n = (int)p.size();
            for (int i = 0; i < n; i++) {
                Pt a = p[i], b = p[(i + 1) % n];
                if (a.y == b.y) continue;
                int d = 1;
                if (a.y > b.y) {
                    std::swap(a, b);
                    d = -1;
                }
                // The half-open range counts a vertex shared by two edges once; counting it twice
                // would upset the winding for the rest of the row.
                if (y < a.y || y >= b.y) continue;
                xs.push_back(X{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), d});
            }
        }
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end(), [](const X& a, const X& b) { return a.x < b.x; });
        int wind = 0;
        for (size_t k = 0; k + 1 < xs.size(); k++) {
            wind += xs[k].d;
            if (wind == 0) continue;
            // Finds the first sample whose centre is at or past the crossing. With ss 4 and x 1.2,
            // 4.8 - 0.5 rounds up to 5, centred at 1.375. The end uses the same rounding and is
            // excluded, so abutting spans neither overlap nor leave a gap.
            int i0 = (int)std::ceil(xs[k].x * ss - 0.5f);
            int i1 = (int)std::ceil(xs[k + 1].x * ss - 0.5f);
            i0 = std::max(i0, 0);
            i1 = std::min(i1, sw);
            for (int i = i0; i < i1; i++) m.v[(size_t)j * sw + i] = 1.0f;
        }
    }
}

// Marks samples within half the width of a segment, which gives round joins and caps. Overlapping
// segments write the same 1, so joints do not build up.
void Canvas::stroke_mask(Mask& m, const Path& p, float width, bool closed) const
{
    float hw = width * 0.5f;
    int n = (int)p.size();
    if (n == 0) return;
    int segs = closed ? n : n - 1;
    // A lone point is treated as a segment to itself, which draws a dot.
    if (n == 1) segs = 1;
    for (int k = 0; k < segs; k++) {
        Pt a = p[k], b = p[(k + 1) % n];
        float x0 = std::min(a.x, b.x) - hw, x1 = std::max(a.x, b.x) + hw;
        float y0 = std::min(a.y, b.y) - hw, y1 = std::max(a.y, b.y) + hw;
        int i0 = std::max(0, (int)std::floor(x0 * ss)), i1 = std::min(sw - 1, (int)std::ceil(x1 * ss));
        int j0 = std::max(0, (int)std::floor(y0 * ss)), j1 = std::min(sh - 1, (int)std::ceil(y1 * ss));
        float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        for (int j = j0; j <= j1; j++) {
            float y = (j + 0.5f) / ss;
            for (int i = i0; i <= i1; i++) {
                float x = (i + 0.5f) / ss;
                float t = l2 > 0 ? clampf(((x - a.x) * dx + (y - a.y) * dy) / l2, 0, 1) : 0;
                float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
                if (ex * ex + ey * ey <= hw * hw) m.v[(size_t)j * sw + i] = 1.0f;
            }
        }
    }
}

static void box_pass(std::vector<float>& v, int w, int h, int r, bool horiz)
{
    std::vector<float> line(std::max(w, h));
    int len = horiz ? w : h, count = horiz ? h : w;
    for (int c = 0; c < count; c++) {
        // Works from a copy, since the window still needs old values that the output has already
        // replaced.
        for (int i = 0; i < len; i++) line[i] = horiz ? v[(size_t)c * w + i] : v[(size_t)i * w + c];
        float acc = 0;
        for (int i = -r; i <= r; i++)
            if (i >= 0 && i < len) acc += line[i];
        for (int i = 0; i < len; i++) {
            float out = acc / (2 * r + 1);
            if (horiz) v[(size_t)c * w + i] = out;
            else v[(size_t)i * w + c] = out;
            int add = i + r + 1, sub = i - r;
            if (add < len) acc += line[add];
            if (sub >= 0) acc -= line[sub];
        }
    }
}

void Canvas::blur(Mask& m, float radius) const
{
    // Converts picture units to samples: radius 3 at ss 4 gives 12 / 1.7, rounded to 7. The
    // minimum of 1 means that even radius 0 softens slightly. Three box passes in each direction
    // come close to a Gaussian.
    int r = std::max(1, (int)std::lround(radius * ss / 1.7f));
    for (int pass = 0; pass < 3; pass++) {
        box_pass(m.v, m.w, m.h, r, true);
        box_pass(m.v, m.w, m.h, r, false);
    }
}

void Canvas::comp(const Mask& m, const Paint& paint, float opacity)
{
    for (int j = 0; j < sh; j++) {
        float y = (j + 0.5f) / ss;
        for (int i = 0; i < sw; i++) {
            float cov = m.v[(size_t)j * sw + i];
            // Also drops tiny negative values that rounding in the running sum of a blur can
            // leave.
            if (cov <= 0.0f) continue;
            Col s = paint((i + 0.5f) / ss, y);
            float a = clampf(s.a * cov * opacity, 0, 1);
            if (a <= 0) continue;
            Col& d = px[(size_t)j * sw + i];
            // Source-over blending. The paint's colour is multiplied by its alpha here, while the
            // stored colour already is: white at alpha 0.5 over an empty sample stores 0.5 in all
            // four channels.
            d.r = s.r * a + d.r * (1 - a);
            d.g = s.g * a + d.g * (1 - a);
            d.b = s.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

void Canvas::fill(const Shape& s, const Paint& paint, float opacity)
{
    Mask m = empty_mask();
    fill_mask(m, s);
    comp(m, paint, opacity);
}

void Canvas::fill(const Path& p, const Paint& paint, float opacity) { fill(Shape{p}, paint, opacity); }

void Canvas::stroke(const Path& p, float width, const Paint& paint, bool closed, float opacity)
{
    Mask m = empty_mask();
    stroke_mask(m, p, width, closed);
    comp(m, paint, opacity);
}

// The stroke is centred on the edge, so twice ow leaves a rim of ow outside. Stroke and interior
// share one mask, so translucent ink is laid down once, not doubled where they overlap.
void Canvas::outline(const Shape& s, float ow, Col ink)
{
    if (ow <= 0) return;
    Mask o = empty_mask();
    for (const Path& p : s) stroke_mask(o, p, ow * 2, true);
    fill_mask(o, s);
    comp(o, flat(ink));
}

void Canvas::body(const Shape& s, const Paint& paint, float ow, Col ink)
{
    // The ink goes first because it covers the interior too; the fill then hides it except for the
    // outer rim.
    outline(s, ow, ink);
    fill(s, paint);
}

void Canvas::body(const Path& p, const Paint& paint, float ow, Col ink) { body(Shape{p}, paint, ow, ink); }

// The blurred mask covers the interior as well as the surroundings, so a glow drawn after the body
// would tint it.
void Canvas::glow(const Shape& s, Col c, float radius, float opacity)
{
    Mask m = empty_mask();
    fill_mask(m, s);
    blur(m, radius);
    comp(m, flat(c), opacity);
}

static const Col SHADE{0.05f, 0.03f, 0.08f, 1};

void Canvas::shadow(const Shape& s, float dx, float dy, float radius, float opacity)
{
    glow(translate(s, dx, dy), SHADE, radius, opacity);
}

// Strokes the path as an open line, where shadow would fill the area it encloses.
void Canvas::line_shadow(const Path& p, float width, float dx, float dy, float radius, float opacity)
{
    Mask m = empty_mask();
    stroke_mask(m, translate(p, dx, dy), width, false);
    blur(m, radius);
    comp(m, flat(SHADE), opacity);
}

// Scales colour along with alpha because the samples are premultiplied; changing alpha alone would
// leave the colours too bright for their coverage.
void Canvas::fade(float f)
{
    for (Col& c : px) {
        c.r *= f;
        c.g *= f;
        c.b *= f;
        c.a *= f;
    }
}

std::vector<Col> Canvas::reduce(int scale) const
{
    // The scale must divide ss so that each output pixel covers a whole block of samples; other
    // values fall back to 1. With ss 4 and scale 2, the output is 2w by 2h and each pixel averages
    // 2 by 2 samples.
    if (scale < 1 || ss % scale != 0) scale = 1;
    int ow = w * scale, oh = h * scale, b = ss / scale;
    std::vector<Col> out((size_t)ow * oh, Col{0, 0, 0, 0});
    float inv = 1.0f / (b * b);
    for (int y = 0; y < oh; y++)
        for (int x = 0; x < ow; x++) {
            Col acc{0, 0, 0, 0};
            for (int j = 0; j < b; j++)
                for (int i = 0; i < b; i++) {
                    const Col& c = px[(size_t)(y * b + j) * sw + x * b + i];
                    acc.r += c.r;
                    acc.g += c.g;
                    acc.b += c.b;
                    acc.a += c.a;
                }
            // Averaging premultiplied values keeps empty samples from darkening the edges; the
            // result is still premultiplied.
            out[(size_t)y * ow + x] = Col{acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
        }
    return out;
}
