// The game's pictures, drawn as vector shapes on a 40 x 40 square (the
// arrow on 32 x 40). Light comes from the top left; every body has a dark
// ink outline so that its shape reads on any square colour.
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace {

// The middle of the 40 x 40 square, with y half a unit below the true centre. The round pictures
// are built around it.
const float CX = 20.0f, CY = 20.5f;

// The hue counts turns, not degrees. The circle is cut into six sectors: i is the sector and f the
// place within it. For h = 0.5, s = 1 and v = 1, i is 3 and f is 0, which gives {0, 1, 1}, cyan.
Col hsv(float h, float s, float v)
{
    // Drops whole turns, so -0.25 becomes 0.75 and the result of an atan2 can be passed in as it
    // is.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative hue can round up to exactly 1 above and make i 6; the remainder brings it
    // back to sector 0.
    switch ((int)i % 6) {
    case 0: return Col{v, t, p, 1};
    case 1: return Col{q, v, p, 1};
    case 2: return Col{p, v, t, 1};
    case 3: return Col{p, q, v, 1};
    case 4: return Col{t, p, v, 1};
    default: return Col{v, p, q, 1};
    }
}

// Does nothing unless x.shadows is set, so the pictures can call it without asking. Code that
// calls line_shadow directly has to test the flag itself, as reverse and wind do.
void shadow(Ctx& x, const Shape& s, float op = 0.45f)
{
    if (x.shadows) x.c.shadow(s, 0.8f, 1.4f, 1.3f, op);
}

// A soft ellipse of shade on the ground under a body.
void ground_shadow(Ctx& x, float cx, float cy, float rx, float ry, float op = 0.35f)
{
    if (x.shadows) x.c.shadow(Shape{ellipse(cx, cy, rx, ry)}, 0, 0, 1.2f, op);
}

// Ink line with a coloured core.
void inked_line(Ctx& x, const Path& p, float w, Col c, bool closed = false)
{
    // The wide ink stroke goes down first and the coloured one over it, which leaves a border of
    // 0.8 * x.ow on either side.
    x.c.stroke(p, w + 2 * x.ow * 0.8f, flat(x.ink), closed);
    x.c.stroke(p, w, flat(c), closed);
}

void sparkle(Ctx& x, float cx, float cy, float r, float op = 1.0f)
{
    Path s = star(cx, cy, r, r * 0.22f, 4, 0);
    // The glow is laid under the star, so the points stay sharp; op fades both alike.
    x.c.glow(Shape{circle(cx, cy, r * 0.5f)}, Col{1, 1, 0.9f, 1}, r * 0.5f, 0.6f * op);
    x.c.fill(s, flat(Col{1, 1, 0.97f, 1}), op);
}

// Keep only the part of a closed polygon on the left of the line a->b
// (left as seen walking from a to b in screen coordinates).
Path clip_half(const Path& p, Pt a, Pt b, bool left)
{
    // Gives a signed measure that is zero on the line and positive on the side to keep. For a line
    // from (0, 0) down to (0, 10) and the point (5, 5), s is -50. Someone walking down the screen
    // has that point on the left hand, so `left` turns it into +50 and keeps it.
    auto side = [&](Pt q) {
        float s = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        return left ? -s : s;
    };
    Path out;
    int n = (int)p.size();
    // Goes once round the polygon, keeping the corners on the wanted side and adding a point
    // wherever an edge crosses the line. If no corner lies on that side, the result is empty.
    for (int i = 0; i < n; i++) {
        Pt cur = p[i], nxt = p[(i + 1) % n];
        float sc = side(cur), sn = side(nxt);
        if (sc >= 0) out.push_back(cur);
        if ((sc >= 0) != (sn >= 0)) {
            // The two measures lie on different sides of zero here, so the divisor is not 0 and t
            // falls between 0 and 1.
            float t = sc / (sc - sn);
            out.push_back(Pt{cur.x + (nxt.x - cur.x) * t, cur.y + (nxt.y - cur.y) * t});
        }
    }
    return out;
}

// Small angular fragments flying apart from (cx, cy): t 0..1 spreads them.
void fragments(Ctx& x, float cx, float cy, float t, int n, int seed, Col c, float size, float fall, float op = 1)
{
    for (int i = 0; i < n; i++) {
        // The pieces start out evenly spaced round the circle, and each is then pushed on by part
        // of a step. The second argument of hash2 tells the uses apart (angle, distance, size,
        // fall), so changing one does not disturb the others.
        float a = 2 * PI_F * (i + hash2(i, 1, seed) * 0.7f) / n;
        // Distance grows with t but the fall with t squared, as for things dropped. With hash
        // values of 0.5, t = 0.5 and fall = 4, a piece is 9 * 0.5 = 4.5 units out and has sunk by
        // 4 * 0.25 * 1.1 = 1.1.
        float d = (3 + 12 * hash2(i, 2, seed)) * t;
        float px = cx + std::cos(a) * d;
        float py = cy + std::sin(a) * d * 0.8f + fall * t * t * (0.6f + hash2(i, 4, seed));
        float s = size * (0.6f + 0.7f * hash2(i, 3, seed));
        Path f;
        // Triangles and four-sided pieces take turns.
        int m = 3 + (i % 2);
        for (int k = 0; k < m; k++) {
            // The last term is a spin that grows with t, to the left for some pieces and to the
            // right for others, so they tumble as they fly.
            float aa = 2 * PI_F * k / m + hash2(i, k + 7, seed) + t * 3 * (hash2(i, 9, seed) - 0.5f);
            float r = s * (0.7f + 0.5f * hash2(i, k + 11, seed));
            f.push_back(Pt{px + std::cos(aa) * r, py + std::sin(aa) * r});
        }
        if (op < 1) {
            x.c.fill(f, flat(c), op);
        } else {
            x.c.body(f, lit(c, Pt{px, py}, s * 1.5f), x.ow * 0.7f, x.ink);
        }
    }
}

// Soft puffs of steam, dust or gas.
void puffs(Ctx& x, float cx, float cy, float r, int n, int seed, Col c, float op)
{
    // The circles are gathered in one mask that is blurred and coloured once. Painted one by one
    // with an op below 1, their overlaps would show as denser spots.
    Shape s;
    for (int i = 0; i < n; i++) {
        float a = 2 * PI_F * i / n + hash2(i, 0, seed);
        float d = r * 0.55f * hash2(i, 1, seed);
        s.push_back(circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.6f, r * (0.45f + 0.3f * hash2(i, 2, seed))));
    }
    Mask m = x.c.empty_mask();
    x.c.fill_mask(m, s);
    x.c.blur(m, r * 0.18f);
    x.c.comp(m, radial(Pt{cx - r * 0.3f, cy - r * 0.4f}, r * 1.4f, lighten(c, 0.3f), c), op);
}

// ---- fire ----------------------------------------------------------------
// A flame on base line y = by: w wide, h high, tip leaning by `lean`,
// its edges waving with phase ph.
Path flame_path(float cx, float by, float w, float h, float lean, float ph, float wave = 1.0f)
{
    Path p;
    const int N = 120;
    for (int i = 0; i < N; i++) {
        float t = 2 * PI_F * i / N; // 0 = tip
        // A sine pinched by a power of sin(t / 2), which is 0 at the tip and 1 at the base: the
        // top runs to a point and the bottom stays round. The sine part peaks near 0.69, so with
        // the factor 1.3 a flame without waves is about 0.9 * w wide, 28% of the way up.
        float xs = std::sin(t) * std::pow(std::fabs(std::sin(t / 2)), 1.6f);
        float yn = (std::cos(t) + 1) / 2; // 1 at the tip, 0 at the bottom
        float side = std::sin(t) >= 0 ? 1.0f : -1.0f;
        // Widens and narrows the flame by up to 22%, less towards the base. The side term shifts
        // the phase between the left and the right edge, so the two do not mirror each other. With
        // wave 0 it is exactly 1, which is what drop_path relies on.
        float tongue = 1 + 0.22f * wave * std::sin(yn * 9.0f + ph + side * 1.7f) * yn;
        // The lean grows with the square of the height, so the foot stays put while the tip bends
        // over. The last term sways the middle by up to 0.9 units and vanishes at tip and base, as
        // yn * (1 - yn) * 4 is 1 half way up and 0 at both ends.
        float X = cx + (w / 2) * xs * 1.3f * tongue + lean * yn * yn +
                  wave * 0.9f * std::sin(ph * 1.3f + yn * 5) * yn * (1 - yn) * 4;
        float Y = by - h * yn;
        p.push_back(Pt{X, Y});
    }
    return p;
}

// A drop of water: a flame without waves.
Path drop_path(float cx, float by, float w, float h) { return flame_path(cx, by, w, h, 0, 0, 0); }

// A flame body: a main tongue and two side tongues that flicker with ph.
Shape flame_shape(float cx, float by, float w, float h, float lean, float ph, float wave = 1.0f)
{
    // The side tongues change height with ph, the left one from 0.38 to 0.66 of h and the right
    // one from 0.34 to 0.62. The offset of 2.1 keeps them from rising together.
    float hl = h * (0.52f + 0.14f * std::sin(ph)), hr = h * (0.48f + 0.14f * std::sin(ph + 2.1f));
    Shape s{flame_path(cx, by, w, h, lean, ph, wave * 0.6f)};
    s.push_back(flame_path(cx - w * 0.2f, by - h * 0.04f, w * 0.62f, hl, -w * 0.32f + lean * 0.3f, ph + 0.7f, wave * 0.4f));
    s.push_back(flame_path(cx + w * 0.2f, by - h * 0.04f, w * 0.62f, hr, w * 0.32f + lean * 0.3f, ph + 1.9f, wave * 0.4f));
    return s;
}

void flame(Ctx& x, float cx, float by, float w, float h, float lean, float ph, float op = 1.0f)
{
    if (h < 0.5f) return;
    Shape outer = flame_shape(cx, by, w, h, lean, ph);
    // The inner layers are smaller copies, 0.7 and 0.4 of the height, with phases of their own so
    // that they flicker apart from the outer one.
    Shape mid = flame_shape(cx + lean * 0.05f, by - h * 0.03f, w * 0.64f, h * 0.7f, lean * 0.7f, ph + 1.1f, 0.7f);
    Path core = flame_path(cx + lean * 0.05f, by - h * 0.04f, w * 0.34f, h * 0.4f, lean * 0.4f, ph + 2.3f, 0.4f);
    Col ink = mix(x.ink, rgb(90, 10, 5), 0.6f);
    // Only a flame of full strength gets a glow and an outline; a fainter one is made of plain
    // fills.
    if (op >= 1) {
        x.c.glow(outer, rgb(255, 200, 60), 2.0f, 0.35f);
        x.c.body(outer, linear(Pt{cx, by - h}, rgb(255, 110, 20), Pt{cx, by}, rgb(255, 170, 35)), x.ow, ink);
    } else {
        x.c.fill(outer, flat(rgb(255, 140, 30)), op);
    }
    x.c.fill(mid, linear(Pt{cx, by - h * 0.7f}, rgb(255, 200, 45), Pt{cx, by}, rgb(255, 230, 90)), op);
    x.c.fill(core, flat(rgb(255, 250, 210)), op);
}

void sparks(Ctx& x, float cx, float cy, int n, int seed, float spread)
{
    for (int i = 0; i < n; i++) {
        float px = cx + (hash2(i, 0, seed) - 0.5f) * spread;
        float py = cy - hash2(i, 1, seed) * spread * 0.6f;
        x.c.fill(circle(px, py, 0.75f), flat(rgb(255, 240, 150)));
    }
}

// The step must be 0 to 2, the length of the three tables. For the datafile it comes from the last
// column of the object list.
void fire(Ctx& x, int k)
{
    static const float lean[] = {-2.0f, 1.6f, 0.2f};
    static const float hgt[] = {28.5f, 26.5f, 29.5f};
    static const float wid[] = {20.0f, 21.5f, 19.0f};
    flame(x, CX, 35.5f, wid[k], hgt[k], lean[k], k * 2.1f);
    sparks(x, CX + lean[k], 8.5f, 2, 31 + k, 14);
}

// Takes steps 0 to 3. The flame shrinks from 22 units to 7 over the first three, and the last one
// is drawn separately as an ember.
void fire_drown(Ctx& x, int k)
{
    // The flame shrinks under falling water while steam rises.
    static const float hgt[] = {22, 14, 7, 5};
    static const float wid[] = {18, 14, 9, 6};
    if (k == 3) {
        // An ember with a last tiny flame: also how a fire starts.
        x.c.glow(Shape{ellipse(CX, 33, 6, 3)}, rgb(255, 120, 30), 2.2f, 0.8f);
        x.c.body(ellipse(CX, 33.5f, 5, 2.2f), linear(Pt{CX, 31}, rgb(255, 150, 40), Pt{CX, 36}, rgb(150, 30, 10)), x.ow, x.ink);
        flame(x, CX + 0.5f, 32.5f, wid[k], hgt[k] + 3, 0.8f, 1.0f);
        Path wisp = smooth_open(Path{{CX + 1, 24}, {CX - 1.5f, 20}, {CX + 1.5f, 16}, {CX - 0.5f, 12}}, 6);
        x.c.stroke(wisp, 1.6f, flat(rgb(200, 200, 210)), false, 0.5f);
        return;
    }
    flame(x, CX, 35, wid[k], hgt[k], k == 1 ? -1.0f : 0.5f, 1.7f * k);
    // steam
    if (k >= 1) puffs(x, CX, 20 - k * 3.5f, 7 + 3 * k, 5, 17 + k, rgb(225, 230, 240), 0.55f + 0.15f * k);
    // water drops falling onto it
    int drops = 3 - k;
    // Each step has one drop fewer, 8 units lower and 2 further right. Step 0 has three, at x 12,
    // 20 and 28 and y 7, 11 and 7; step 2 has one, at (16, 23).
    for (int i = 0; i < drops; i++) {
        float px = 12 + i * 8 + k * 2;
        float py = 7 + (i % 2) * 4 + k * 8;
        Path d = drop_path(px, py + 3, 4.2f, 6.5f);
        x.c.body(d, lit(rgb(80, 160, 255), Pt{px, py}, 3), x.ow * 0.8f, x.ink);
    }
}

void fire_start(Ctx& x, int k)
{
    // A flame 15 high for step 1 and 22 for any other, which lies between the 8 of the ember in
    // fire_drown and the 26.5 to 29.5 of fire.
    if (k == 1) {
        x.c.glow(Shape{ellipse(CX, 33, 7, 3)}, rgb(255, 200, 60), 2, 0.5f);
        flame(x, CX, 35.5f, 12, 15, -1, 0.6f);
        sparks(x, CX, 18, 2, 5, 10);
    } else {
        flame(x, CX, 35.5f, 16.5f, 22, 1.2f, 1.9f);
        sparks(x, CX, 12, 3, 6, 14);
    }
}

// ---- ice -----------------------------------------------------------------
// One six-sided crystal rising from (bx, by): length L, half width hw, tilted.
Path shard_path(float bx, float by, float L, float hw, float tilt)
{
    // Drawn pointing up from the origin, then tilted, then moved, so the tilt turns the crystal
    // about its foot. The corners run tip, right shoulder, right foot, bottom, left foot, left
    // shoulder; shard picks them by number, so the order must stay.
    Path p{{0, -L}, {hw, -L + hw * 1.3f}, {hw, -hw * 0.2f}, {0, hw * 0.5f}, {-hw, -hw * 0.2f}, {-hw, -L + hw * 1.3f}};
    p = rotate(p, 0, 0, tilt);
    return translate(p, bx, by);
}

void shard(Ctx& x, float bx, float by, float L, float hw, float tilt, float frost = 0)
{
    if (L < 1) return;
    Path p = shard_path(bx, by, L, hw, tilt);
    Col face_l = rgb(150, 215, 250), face_r = rgb(225, 247, 255);
    face_l = mix(face_l, rgb(240, 248, 255), frost);
    Col ink = mix(x.ink, rgb(10, 45, 90), 0.6f);
    x.c.body(p, flat(face_l), x.ow, ink);
    // right facet lighter
    Path right{p[0], p[1], p[2], p[3]};
    // Corners 0 to 3 enclose the right half, painted over the darker body. Their closing edge from
    // the bottom to the tip is the ridge that is stroked next.
    x.c.fill(right, linear(p[0], face_r, p[3], rgb(190, 235, 255)));
    // ridge and a glint
    x.c.stroke(Path{p[0], p[3]}, 0.7f, flat(rgb(255, 255, 255)), false, 0.8f);
    // The glint lies on the left edge, from 25% to 55% of the way down from shoulder to foot.
    Pt g{lerp(p[5].x, p[4].x, 0.25f), lerp(p[5].y, p[4].y, 0.25f)};
    x.c.stroke(Path{g, Pt{lerp(p[5].x, p[4].x, 0.55f), lerp(p[5].y, p[4].y, 0.55f)}}, 0.9f, flat(rgb(255, 255, 255)), false, 0.7f);
}

void ice_cluster(Ctx& x, float s, float frost = 0, float dy = 0)
{
    // s scales the crystals (1 = full size)
    Shape sh{shard_path(13, 34 + dy, 17 * s, 4.2f, -24), shard_path(27.5f, 34 + dy, 19 * s, 4.4f, 22),
             shard_path(20, 35 + dy, 28 * s, 5.6f, 0)};
    // One shadow for all three crystals, cast before any is drawn, so that none falls on a
    // neighbour. The places and sizes in the shape repeat those of the calls below and must be
    // changed together with them.
    shadow(x, sh);
    shard(x, 13, 34 + dy, 17 * s, 4.2f, -24, frost);
    shard(x, 27.5f, 34 + dy, 19 * s, 4.4f, 22, frost);
    shard(x, 20, 35 + dy, 28 * s, 5.6f, 0, frost);
}

void puddle(Ctx& x, float cx, float cy, float rx, float ry)
{
    x.c.body(ellipse(cx, cy, rx, ry), linear(Pt{cx, cy - ry}, rgb(120, 190, 250), Pt{cx, cy + ry}, rgb(40, 110, 210)), x.ow * 0.8f,
             mix(x.ink, rgb(10, 30, 80), 0.6f));
    x.c.stroke(arc(cx - rx * 0.1f, cy - ry * 0.1f, rx * 0.6f, 200, 250), 0.8f, flat(rgb(230, 245, 255)), false, 0.8f);
}

void ice(Ctx& x, int) { ice_cluster(x, 1); sparkle(x, 28, 9, 3.2f); }

// Step 0 is the whole cluster with crack lines, step 1 the pieces parting, and any other step the
// splinters.
void ice_crack(Ctx& x, int k)
{
    if (k == 0) {
        ice_cluster(x, 1);
        Col ink = rgb(20, 40, 70);
        x.c.stroke(Path{{20, 9}, {18.5f, 14}, {21.5f, 18}, {19, 23}, {21, 28}}, 0.9f, flat(ink));
        x.c.stroke(Path{{12, 21}, {14.5f, 25}, {12.5f, 29}}, 0.8f, flat(ink));
        x.c.stroke(Path{{28, 19}, {26, 24}, {28.5f, 28}}, 0.8f, flat(ink));
    } else if (k == 1) {
        // pieces sliding apart
        Path mid = shard_path(20, 35, 28, 5.6f, 0);
        Pt a{14, 21}, b{26, 18};
        // The cut runs from left to right, so the walker's left is the upper part: hi is the tip
        // that breaks off and lo the stump. The three crystals have the figures of ice_cluster at
        // full size, so the break starts from the picture before it.
        Path lo = clip_half(mid, a, b, false), hi = clip_half(mid, a, b, true);
        Path l = shard_path(13, 34, 17, 4.2f, -24), r = shard_path(27.5f, 34, 19, 4.4f, 22);
        Col ink = mix(x.ink, rgb(10, 45, 90), 0.6f);
        Col f = rgb(170, 225, 250);
        // The side crystals turn a further 12 degrees about their own feet and slide out by 2
        // units.
        x.c.body(translate(rotate(l, 13, 34, -12), -2, 1), flat(f), x.ow, ink);
        x.c.body(translate(rotate(r, 27.5f, 34, 12), 2, 1), flat(f), x.ow, ink);
        x.c.body(lo, flat(rgb(200, 240, 255)), x.ow, ink);
        x.c.body(translate(rotate(hi, 20, 20, 14), 2, -2.5f), flat(rgb(200, 240, 255)), x.ow, ink);
        fragments(x, 20, 22, 0.5f, 5, 41, rgb(200, 240, 255), 1.8f, 4);
    } else {
        fragments(x, 20, 22, 1.0f, 11, 43, rgb(190, 235, 255), 2.2f, 8);
        puffs(x, 20, 30, 9, 5, 44, rgb(220, 240, 255), 0.35f);
    }
}

void ice_start(Ctx& x, int k)
{
    // The middle crystal grows from 11 units to 20 and then to 28 * 0.96 = 26.9, just short of the
    // finished one.
    if (k == 0) {
        shard(x, 20, 35, 11, 4.2f, 0);
        sparkle(x, 13, 20, 2.5f);
        sparkle(x, 27, 15, 3.0f);
    } else if (k == 1) {
        shard(x, 14, 34, 9, 3.6f, -24);
        shard(x, 20, 35, 20, 5.0f, 0);
        sparkle(x, 28, 12, 3.0f);
    } else {
        // full crystal, a little wet: also the first step of melting
        puddle(x, 20, 35, 11, 2.6f);
        ice_cluster(x, 0.96f, 0, -0.5f);
        Path d = drop_path(31, 33, 2.8f, 4.2f);
        x.c.body(d, flat(rgb(130, 200, 255)), x.ow * 0.7f, x.ink);
    }
}

void ice_melt(Ctx& x, int k)
{
    // Step 1 is the rounded crystal in its puddle, any other step the last remnant. The step
    // before these two is the wet crystal of ice_start.
    if (k == 1) {
        puddle(x, 20, 33.5f, 14, 4);
        // rounded, shrunken crystal
        Path p = smooth_closed(Path{{20, 12}, {25, 18}, {25.5f, 31}, {20, 33}, {14.5f, 31}, {15, 19}}, 6);
        x.c.body(p, linear(Pt{15, 12}, rgb(225, 247, 255), Pt{25, 32}, rgb(140, 205, 245)), x.ow, mix(x.ink, rgb(10, 45, 90), 0.6f));
        x.c.stroke(Path{{18, 16}, {17.5f, 26}}, 1, flat(rgb(255, 255, 255)), false, 0.7f);
        Path d = drop_path(28, 27, 2.6f, 4);
        x.c.body(d, flat(rgb(130, 200, 255)), x.ow * 0.7f, x.ink);
    } else {
        puddle(x, 20, 31, 16, 6);
        Path p = smooth_closed(Path{{20, 24}, {24, 27}, {23, 31}, {17, 31}, {16, 27}}, 6);
        x.c.body(p, flat(rgb(215, 242, 255)), x.ow * 0.8f, mix(x.ink, rgb(10, 45, 90), 0.6f));
        x.c.stroke(ellipse(20, 31, 12, 4.2f), 0.8f, flat(rgb(200, 235, 255)), true, 0.6f);
    }
}

// ---- lightning -------------------------------------------------------------
Shape cloud_shape(float cx, float cy, float s)
{
    // Three round heaps on a slab whose flat underside lies at cy + 5 * s. As one shape they get a
    // single outline, with no ink where they overlap.
    return Shape{circle(cx - 7 * s, cy + 1 * s, 4.5f * s), circle(cx - 1.5f * s, cy - 2 * s, 6 * s),
                 circle(cx + 5.5f * s, cy, 5 * s), rrect(cx - 11 * s, cy, cx + 10 * s, cy + 5 * s, 2.5f * s)};
}

void cloud(Ctx& x, float cx, float cy, float s, Col c)
{
    x.c.body(cloud_shape(cx, cy, s), linear(Pt{cx, cy - 8 * s}, lighten(c, 0.35f), Pt{cx, cy + 5 * s}, darken(c, 0.2f)), x.ow,
             x.ink);
}

Path bolt_path(float s)
{
    Path p{{22, 12}, {15, 24}, {19.5f, 24}, {15, 37}, {27, 21}, {22, 21}, {26.5f, 12}};
    if (s < 1) {
        // only the upper part has come down
        float cut = 12 + 25 * s;
        Path q;
        // Corners below the cut are pressed up onto it, so the bolt ends in a flat edge. The full
        // bolt runs from y 12 to 37; with s = 0.45 the cut is at 12 + 25 * 0.45 = 23.25.
        for (size_t i = 0; i < p.size(); i++) q.push_back(Pt{p[i].x, std::min(p[i].y, cut)});
        return q;
    }
    return p;
}

// Step 0 shows the bolt on its way down, step 6 its fading trace. The steps between show the whole
// bolt crackling.
void lightning(Ctx& x, int k)
{
    Col boltc = rgb(255, 252, 215);
    Col glowc = rgb(210, 230, 255);
    if (k == 0) {
        cloud(x, 21, 9, 1.0f, rgb(80, 85, 110));
        Path b = bolt_path(0.45f);
        x.c.glow(Shape{b}, glowc, 2, 0.5f);
        x.c.body(b, flat(boltc), x.ow, x.ink);
        return;
    }
    if (k == 6) {
        cloud(x, 21, 9, 1.0f, rgb(75, 80, 100));
        x.c.fill(bolt_path(1), flat(boltc), 0.35f);
        sparks(x, 16, 36, 3, 77, 10);
        return;
    }
    // crackling: glow pulse and side arcs change from step to step
    float pulse = 0.45f + 0.12f * (k % 3);
    Path b = bolt_path(1);
    // Over steps 1 to 5 the glow's strength goes 0.57, 0.69, 0.45, 0.57, 0.69. It is drawn before
    // the cloud and the bolt, so it lies behind both.
    x.c.glow(Shape{b}, glowc, 2.5f, pulse);
    cloud(x, 21, 9, 1.0f, rgb(80, 85, 110));
    x.c.body(b, flat(boltc), x.ow, x.ink);
    x.c.fill(Path{{21.5f, 14}, {17, 23}, {19, 23}}, flat(rgb(255, 255, 255)));
    for (int i = 0; i < 2; i++) {
        // Each step and side has a seed of its own, 107 and 108 for step 1 and 114 and 115 for
        // step 2, so the arcs jump about between steps. The first goes off to the left, the second
        // to the right.
        int s = 100 + k * 7 + i;
        float y0 = 17 + hash2(i, 0, s) * 14;
        float side = (i == 0) ? -1.0f : 1.0f;
        Pt a{20 + side * 2, y0};
        Path arcp{a, {a.x + side * 3, a.y + (hash2(i, 1, s) - 0.5f) * 4}, {a.x + side * 5, a.y + 2 + hash2(i, 2, s) * 2},
                  {a.x + side * 7.5f, a.y + (hash2(i, 3, s) - 0.3f) * 5}};
        x.c.stroke(arcp, 1.7f, flat(x.ink));
        x.c.stroke(arcp, 0.8f, flat(rgb(255, 255, 255)));
    }
}

// ---- metal -----------------------------------------------------------------
// An ingot with its front face resting on y = by: bottom width w, height h.
void ingot(Ctx& x, float cx, float by, float w, float h, float heat, float rust, int seed)
{
    float in = h * 0.28f, depth = 2.8f;
    // The front runs lower left, lower right, upper right, upper left; the top face shares the
    // last two and adds the two back corners. The code below picks corners by number, so keep the
    // order.
    Path front{{cx - w / 2, by}, {cx + w / 2, by}, {cx + w / 2 - in, by - h}, {cx - w / 2 + in, by - h}};
    Path top{{cx - w / 2 + in, by - h}, {cx + w / 2 - in, by - h}, {cx + w / 2 - in - 1.2f, by - h - depth},
             {cx - w / 2 + in + 1.2f, by - h - depth}};
    // The outer contour of both faces as one polygon. The ink goes round the whole ingot and not
    // along the edge where the faces meet.
    Shape whole{Path{front[0], front[1], front[2], top[2], top[3], front[3]}};
    Col steel_f = rgb(128, 140, 160), steel_t = rgb(200, 210, 224);
    Col hot_f = rgb(235, 90, 30), hot_t = rgb(255, 200, 80);
    // Heat 0 is cold steel and 1 fresh from the mould; values between mix the two.
    Col f = mix(steel_f, hot_f, heat), t = mix(steel_t, hot_t, heat);
    if (heat > 0.3f) x.c.glow(whole, rgb(255, 150, 50), 2.0f, heat * 0.7f);
    x.c.outline(whole, x.ow, x.ink);
    Col rustc = rgb(165, 78, 30);
    // Builds a paint, a function that gives the colour at a point. Both lambdas capture by value,
    // so the paint keeps its colours after this call has returned.
    auto rusty = [=](Col base, Col hi) -> Paint {
        return [=](float px, float py) {
            // Lightens the face upwards: no change at the foot, and at the upper edge 0.6 - 0.1 =
            // half way to the lighter colour.
            Col c = mix(base, hi, clampf((by - py) / h * 0.6f - 0.1f, 0, 1));
            if (rust > 0) {
                float n = vnoise(px * 0.45f, py * 0.45f, seed) * 0.7f + vnoise(px * 1.1f, py * 1.1f, seed + 1) * 0.3f;
                // Rust shows where the noise exceeds about 1 - rust. For rust 0.35 it sets in
                // between 0.57 and 0.73, for 0.7 between 0.22 and 0.38. The noise pattern belongs
                // to the ingot's seed, so the patches of one step spread in the next and do not
                // jump.
                float r = smoothstep(1.0f - rust - 0.08f, 1.0f - rust + 0.08f, n);
                c = mix(c, mix(rustc, rgb(120, 50, 20), hash2((int)(px * 3), (int)(py * 3), seed) * 0.6f), r);
            }
            return c;
        };
    };
    x.c.fill(front, rusty(f, lighten(f, 0.15f)));
    x.c.fill(top, rusty(t, t));
    // The bright line along the upper edge weakens as the rust grows and is gone from 0.5 on.
    if (rust < 0.5f) {
        x.c.stroke(Path{{front[3].x + 0.8f, by - h + 1.2f}, {front[2].x - 1.2f, by - h + 1.2f}}, 0.8f, flat(lighten(t, 0.5f)), false,
                   0.8f * (1 - rust));
    }
}

// Draws the first n of three ingots, so heat needs at least n entries. The third stands at y 24.5,
// a unit above the front edge of the lower two (34 - 8.5 = 25.5), on their top faces, and so must
// be drawn after them.
void metal_stack(Ctx& x, int n, const float* heat, float rust, float shine)
{
    if (rust == 0) ground_shadow(x, 20.5f, 34.8f, 15.5f, 2.0f, 0.4f);
    if (n >= 1) ingot(x, 12.5f, 34, 15, 8.5f, heat[0], rust, 501);
    if (n >= 2) ingot(x, 27.5f, 34, 15, 8.5f, heat[1], rust, 502);
    if (n >= 3) ingot(x, 20, 24.5f, 15, 8.5f, heat[2], rust * 1.1f, 503);
    if (shine > 0) sparkle(x, 25.5f, 12.5f, 3.6f * shine);
}

void metal(Ctx& x, int)
{
    static const float cold[] = {0, 0, 0};
    metal_stack(x, 3, cold, 0, 1);
}

void metal_start(Ctx& x, int k)
{
    // One row for each step, 0 to 3, with the heat of each ingot. The newest is at 1 and the older
    // ones cool behind it: the first goes 1, 0.45, 0.15, 0.
    static const float h0[] = {1, 0, 0}, h1[] = {0.45f, 1, 0}, h2[] = {0.15f, 0.45f, 1}, h3[] = {0, 0.1f, 0.3f};
    const float* hs[] = {h0, h1, h2, h3};
    metal_stack(x, k < 3 ? k + 1 : 3, hs[k], 0, 0);
    if (k == 3) {
        // freshly cast: a gleam runs over the stack
        sparkle(x, 12, 22, 3.4f);
        sparkle(x, 30, 15, 2.6f);
    }
}

void metal_rust(Ctx& x, int k)
{
    static const float cold[] = {0, 0, 0};
    if (k < 2) {
        // At 0.7 more than half of the steel is meant to be eaten away, so this step also sheds
        // its first flakes.
        metal_stack(x, 3, cold, k == 0 ? 0.35f : 0.7f, 0);
        if (k == 1) fragments(x, 20, 34, 0.5f, 5, 61, rgb(160, 75, 30), 1.2f, 3);
        return;
    }
    // a heap of rust flakes
    Path heap = smooth_closed(Path{{6, 35}, {10, 30}, {15, 28.5f}, {21, 26.5f}, {27, 29}, {31, 31}, {34, 35}}, 6);
    x.c.body(heap, [](float px, float py) {
        float n = vnoise(px * 0.9f, py * 0.9f, 71);
        return mix(rgb(175, 85, 35), rgb(105, 45, 20), n);
    }, x.ow, x.ink);
    fragments(x, 20, 22, 0.9f, 7, 72, rgb(170, 80, 30), 1.3f, 3);
    puffs(x, 20, 22, 8, 4, 73, rgb(170, 110, 80), 0.3f);
}

// ---- morph -----------------------------------------------------------------
void morph(Ctx& x, int k)
{
    float p = k * 0.55f;
    Path blob;
    const int N = 96;
    for (int i = 0; i < N; i++) {
        float a = 2 * PI_F * i / N;
        // Waves of 2, 3 and 5 periods fit a whole number of times round the circle, so the outline
        // closes without a jump. Each moves with p at its own pace, which changes the shape and
        // does not merely turn it. The radius stays between 12.5 * 0.75 = 9.4 and 12.5 * 1.25 =
        // 15.6.
        float r = 12.5f * (1 + 0.12f * std::sin(3 * a + p * 2.2f) + 0.08f * std::sin(2 * a - p * 3.0f) +
                           0.05f * std::sin(5 * a + p * 1.3f));
        blob.push_back(Pt{CX + r * std::cos(a), CY + 1 + r * std::sin(a) * 0.92f});
    }
    shadow(x, Shape{blob});
    x.c.body(blob, [=](float px, float py) {
        // The hue runs from 0.32 to 0.52 of a turn, from green to just past cyan, and its bands
        // move with p.
        float h = 0.42f + 0.10f * std::sin(px * 0.25f + py * 0.18f + p * 2);
        Col c = hsv(h, 0.55f, 0.95f);
        float d = std::sqrt((px - 16) * (px - 16) + (py - 16) * (py - 16)) / 18;
        return mix(lighten(c, 0.25f), darken(c, 0.35f), clampf(d, 0, 1));
    }, x.ow, x.ink);
    // bubbles drifting inside
    for (int i = 0; i < 3; i++) {
        // The middle bubble circles one way and the other two the opposite way.
        float a = p * (i % 2 ? 1.2f : -0.9f) + i * 2.1f;
        float r = 3.5f + i * 1.6f;
        float bx = CX + std::cos(a) * r, by = CY + 2 + std::sin(a) * r * 0.8f;
        float br = 1.4f + 0.5f * i;
        x.c.fill(circle(bx, by, br), flat(rgb(255, 255, 255)), 0.35f);
        x.c.stroke(arc(bx, by, br * 0.6f, 200, 280), 0.6f, flat(rgb(255, 255, 255)), false, 0.9f);
    }
    x.c.fill(ellipse(CX - 5, CY - 5, 3.5f, 2, -30), flat(rgb(255, 255, 255)), 0.75f);
}

// ---- reverse and skip --------------------------------------------------------
void curved_arrow(Ctx& x, float cx, float cy, float r, float a0, float a1, float w, int pass, Col c)
{
    // shaft from a0 to a1 (degrees, a1 < a0: anticlockwise on screen), head at a1
    float head_len = 7.0f;
    // The length of the head measured along the circle, in degrees: 7 / 11 radians, or 36.5
    // degrees, for the radius of 11 that reverse uses.
    float da = head_len / r * 180 / PI_F;
    float dir = a1 < a0 ? -1.0f : 1.0f;
    // The shaft ends half a head before a1 and the tip lies half a head beyond it, so the head is
    // centred on a1. For an arrow from 150 to 10 degrees the shaft stops at 28.2 and the tip is at
    // -8.2.
    Path shaft = arc(cx, cy, r, a0, a1 - dir * da * 0.5f, 20);
    float ta = rad(a1);
    Pt tip{cx + r * std::cos(rad(a1 + dir * da * 0.5f)), cy + r * std::sin(rad(a1 + dir * da * 0.5f))};
    Pt base_o{cx + (r + w * 1.25f) * std::cos(ta - dir * rad(da * 0.5f)), cy + (r + w * 1.25f) * std::sin(ta - dir * rad(da * 0.5f))};
    Pt base_i{cx + (r - w * 1.25f) * std::cos(ta - dir * rad(da * 0.5f)), cy + (r - w * 1.25f) * std::sin(ta - dir * rad(da * 0.5f))};
    Path head{tip, base_o, base_i};
    // Pass 0 lays the ink and pass 1 the colour. The caller does pass 0 for both arrows first, or
    // the ink of the second could cover the colour of the first.
    if (pass == 0) {
        x.c.stroke(shaft, w + 2 * x.ow, flat(x.ink));
        x.c.outline(Shape{head}, x.ow, x.ink);
    } else {
        x.c.stroke(shaft, w, linear(Pt{cx - r, cy - r}, lighten(c, 0.5f), Pt{cx + r, cy + r}, c));
        x.c.fill(head, flat(lighten(c, 0.3f)));
    }
}

void reverse(Ctx& x, int k)
{
    // Two equal arrows half a turn apart look the same after 180 degrees, so with 30 a step the
    // picture repeats after six steps.
    float rot = -30.0f * k;
    Col c = rgb(235, 225, 255);
    if (x.shadows) x.c.line_shadow(arc(CX, CY, 11, 0, 360, 48), 5, 0.8f, 1.4f, 1.2f, 0.35f);
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 2; i++) {
            // The second arrow starts half a turn after the first. Along the circle, about 22
            // degrees are left between each tip and the tail of the other arrow.
            float a0 = rot + 180 * i + 150;
            curved_arrow(x, CX, CY, 11, a0, a0 - 140, 4.2f, pass, c);
        }
}

void skip(Ctx& x, int k)
{
    float dx = 1.6f * k;
    Path badge = circle(CX, CY, 14.5f);
    shadow(x, Shape{badge});
    x.c.body(badge, lit(rgb(250, 238, 235), Pt{CX, CY}, 14.5f), x.ow, x.ink);
    x.c.stroke(circle(CX, CY, 12.6f), 1.1f, flat(rgb(200, 60, 55)), true);
    Col s = rgb(185, 25, 30);
    // motion trail
    for (int i = 1; i <= 2; i++) {
        // Fading copies of the first arrowhead, 2.5 and 5 units behind it with opacities 0.18 and
        // 0.09, drawn before the arrows so that they lie underneath.
        float tx = dx - 2.5f * i;
        x.c.fill(Path{{10 + tx, 14}, {17.5f + tx, 20.5f}, {10 + tx, 27}}, flat(s), 0.18f / i);
    }
    Path t1{{10 + dx, 13.5f}, {18 + dx, 20.5f}, {10 + dx, 27.5f}};
    Path t2{{17.5f + dx, 13.5f}, {25.5f + dx, 20.5f}, {17.5f + dx, 27.5f}};
    Path bar = rect(25.5f + dx * 0.35f, 13.5f, 28.5f + dx * 0.35f, 27.5f);
    x.c.body(Shape{t1}, flat(s), x.ow * 0.6f, x.ink);
    x.c.body(Shape{t2}, flat(s), x.ow * 0.6f, x.ink);
    // The bar follows with only 0.35 of the arrows' movement and is drawn last, so the tip of the
    // second arrow slides under it as the step grows.
    x.c.body(Shape{bar}, flat(s), x.ow * 0.6f, x.ink);
}

// ---- rock ------------------------------------------------------------------
// Cut every corner of a polygon: an angular shape with softened corners.
Path chamfer(const Path& p, float t)
{
    Path out;
    int n = (int)p.size();
    // Each corner is replaced by two points, a fraction t along the edges to its neighbours, which
    // doubles the number of corners. At t = 0.5 the cuts of neighbouring corners meet, so t has to
    // stay below that.
    for (int i = 0; i < n; i++) {
        Pt a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        out.push_back(Pt{lerp(b.x, a.x, t), lerp(b.y, a.y, t)});
        out.push_back(Pt{lerp(b.x, c.x, t), lerp(b.y, c.y, t)});
    }
    return out;
}

Path rock_path(float cx, float cy, float s)
{
    Path p{{-14, 7.5f}, {-13, -2}, {-6, -10.5f}, {4, -11.5f}, {11.5f, -5.5f}, {14, 5}, {7, 9}, {-6, 9}};
    // The corners are cut and scaled around the origin and moved last, so s does not shift the
    // rock's place.
    p = chamfer(p, 0.12f);
    return translate(scale(p, 0, 0, s, s), cx, cy);
}

void rock_body(Ctx& x, float cx, float cy, float s, float frost, int cracks)
{
    Path p = rock_path(cx, cy, s);
    Col base = mix(rgb(150, 142, 132), rgb(215, 235, 250), frost * 0.7f);
    x.c.body(p, lit(base, Pt{cx, cy}, 13 * s), x.ow, x.ink);
    // facets: a lit top, a shaded right side
    auto P = [&](float px, float py) { return Pt{cx + px * s, cy + py * s}; };
    // The facet corners are given in the units of rock_path and go through P, so they follow the
    // rock's place and size. The two facets and the lines below share corners such as (3, -4);
    // move one and the others must follow.
    x.c.fill(Path{P(-9.5f, -6.5f), P(-4, -10), P(3, -10.5f), P(8.5f, -7.5f), P(3, -4), P(-3, -3)}, flat(rgb(255, 255, 255)), 0.22f);
    x.c.fill(Path{P(8.5f, -7.5f), P(12.6f, -3), P(13, 3), P(9.6f, 7.2f), P(4, 3), P(3, -4)}, flat(rgb(0, 0, 0)), 0.2f);
    Col fl = darken(base, 0.5f);
    x.c.stroke(Path{P(-3, -3), P(3, -4), P(8.5f, -7.5f)}, 0.8f, flat(fl), false, 0.6f);
    x.c.stroke(Path{P(3, -4), P(4, 3), P(9.6f, 7.2f)}, 0.8f, flat(fl), false, 0.6f);
    x.c.stroke(Path{P(-3, -3), P(-12.5f, -1)}, 0.8f, flat(fl), false, 0.45f);
    x.c.stroke(Path{P(4, 3), P(1.5f, 8.6f)}, 0.8f, flat(fl), false, 0.45f);
    // speckles
    for (int i = 0; i < 6; i++) {
        // The seed is fixed, so the speckles stay in the same spots of the rock from one step to
        // the next.
        float px = cx + (hash2(i, 0, 91) - 0.5f) * 18 * s, py = cy + (hash2(i, 1, 91) - 0.3f) * 12 * s;
        x.c.fill(circle(px, py, 0.55f), flat(darken(base, 0.3f)), 0.7f);
    }
    // One level draws the main crack, two add three branches. Each branch starts at a corner of
    // the main crack, so those points have to match.
    if (cracks >= 1) {
        Col ck = rgb(30, 22, 20);
        x.c.stroke(Path{{cx + 1 * s, cy - 10.5f * s}, {cx - 0.5f * s, cy - 5 * s}, {cx + 2 * s, cy - 1 * s}, {cx - 0.5f * s, cy + 4 * s}},
                   1.0f, flat(ck));
        if (cracks >= 2) {
            x.c.stroke(Path{{cx + 2 * s, cy - 1 * s}, {cx + 7 * s, cy + 1 * s}, {cx + 9 * s, cy - 2 * s}}, 0.8f, flat(ck));
            x.c.stroke(Path{{cx - 0.5f * s, cy + 4 * s}, {cx + 1 * s, cy + 8.8f * s}}, 0.9f, flat(ck));
            x.c.stroke(Path{{cx - 0.5f * s, cy - 5 * s}, {cx - 6 * s, cy - 4 * s}}, 0.8f, flat(ck));
        }
    }
    if (frost > 0) {
        // frost caps on the top
        for (int i = 0; i < 5; i++) {
            // Angles from 200 to 340 degrees go over the top, since y grows downwards and 270 is
            // straight up. Each cap is tilted by its place, level in the middle and steeper to the
            // sides, and grows with the frost.
            float a = rad(200 + i * 35);
            float px = cx + std::cos(a) * 10 * s, py = cy + std::sin(a) * 8 * s;
            x.c.fill(ellipse(px, py, 3.2f * frost, 1.6f * frost, std::cos(a) * 30), flat(rgb(245, 250, 255)), 0.9f);
        }
    }
}

void rock(Ctx& x, int)
{
    ground_shadow(x, 20.5f, 33, 14, 3);
    rock_body(x, 20, 23, 1.0f, 0, 0);
    x.c.body(smooth_closed(Path{{29, 33}, {31, 30.5f}, {34.5f, 31}, {35, 34}, {31, 34.5f}}, 3), lit(rgb(140, 132, 122), Pt{32, 32}, 3),
             x.ow * 0.8f, x.ink);
}

void split_rock(Ctx& x, float gap, float rot, Col base, float frost)
{
    Path p = rock_path(20, 23, 1.0f);
    Pt a{21, 10}, b{19, 36};
    // The cut runs downwards, so the walker's right hand, `left` false, is the left piece on the
    // screen. Both pieces share the new edge and would fit together again with gap and rot 0.
    Path l = clip_half(p, a, b, false), r = clip_half(p, a, b, true);
    // The halves turn in opposite directions, each about a point near its foot, and then move
    // apart by twice the gap.
    l = translate(rotate(l, 15, 32, -rot), -gap, 0);
    r = translate(rotate(r, 25, 32, rot), gap, 0);
    Col c = mix(base, rgb(215, 235, 250), frost * 0.7f);
    x.c.body(l, lit(c, Pt{14, 23}, 10), x.ow, x.ink);
    x.c.body(r, lit(darken(c, 0.1f), Pt{26, 23}, 10), x.ow, x.ink);
}

void rock_crack(Ctx& x, int k)
{
    // Step 1 is the cracked rock and step 2 the split one; any other step is the rubble.
    if (k == 1) {
        rock_body(x, 20, 23, 1.0f, 0, 2);
    } else if (k == 2) {
        puffs(x, 20, 33, 8, 4, 81, rgb(170, 150, 120), 0.4f);
        split_rock(x, 2.5f, 9, rgb(150, 142, 132), 0);
        fragments(x, 20, 20, 0.45f, 4, 82, rgb(150, 142, 132), 1.5f, 3);
    } else {
        puffs(x, 20, 28, 11, 5, 83, rgb(165, 150, 125), 0.45f);
        // Six stones from left to right, 4.8 units apart before the jitter, every second one 2.5
        // higher, which makes a loose heap.
        for (int i = 0; i < 6; i++) {
            float px = 8 + i * 4.8f + hash2(i, 0, 84) * 2, py = 33 - (i % 2) * 2.5f - hash2(i, 1, 84) * 1.5f;
            float s = 2.2f + hash2(i, 2, 84) * 1.6f;
            Path st = smooth_closed(Path{{px - s, py + s * 0.5f}, {px - s * 0.6f, py - s * 0.6f}, {px + s * 0.4f, py - s * 0.8f},
                                         {px + s, py + s * 0.4f}},
                                    3);
            x.c.body(st, lit(rgb(145, 138, 128), Pt{px, py}, s), x.ow * 0.8f, x.ink);
        }
    }
}

void rock_freeze(Ctx& x, int k)
{
    Col icec = rgb(200, 235, 255);
    // The frost thickens in steps 0 and 1, ice encloses the rock in 2 and 3, step 4 splits it, and
    // any later step leaves splinters.
    if (k <= 1) {
        rock_body(x, 20, 23, 1.0f, k == 0 ? 0.6f : 1.0f, 0);
        if (k == 1) {
            for (int i = 0; i < 3; i++) {
                float px = 13 + i * 6.5f;
                Path ic{{px - 1.3f, 31}, {px + 1.3f, 31}, {px, 35.5f - i % 2}};
                x.c.body(ic, flat(icec), x.ow * 0.6f, x.ink);
            }
        }
    } else if (k <= 3) {
        // encased in ice
        rock_body(x, 20, 23, 1.0f, 1.0f, 0);
        Path shell = smooth_closed(Path{{5, 30}, {5, 15}, {12, 8}, {21, 6.5f}, {30, 9}, {35, 16}, {35.5f, 29}, {30, 34}, {11, 34.5f}}, 4);
        // The shell is painted over the finished rock in colours whose fourth value is below 1, so
        // the rock can be seen through the ice.
        x.c.fill(shell, linear(Pt{8, 8}, rgb(235, 250, 255, 0.7f), Pt{32, 34}, rgb(120, 200, 240, 0.45f)));
        x.c.stroke(shell, 1.1f, flat(rgb(20, 60, 100)), true);
        x.c.stroke(Path{{9, 14}, {13, 10}}, 1.2f, flat(rgb(255, 255, 255)), false, 0.9f);
        if (k == 3) {
            Col ck = rgb(20, 50, 90);
            x.c.stroke(Path{{21, 6.5f}, {19, 13}, {22.5f, 18}, {19, 25}, {21, 34}}, 1.0f, flat(ck));
            x.c.stroke(Path{{22.5f, 18}, {30, 20}, {35, 17}}, 0.8f, flat(ck));
            x.c.stroke(Path{{19, 25}, {10, 27}}, 0.8f, flat(ck));
        } else {
            sparkle(x, 29, 11, 2.8f);
        }
    } else if (k == 4) {
        split_rock(x, 3.5f, 12, rgb(150, 142, 132), 1.0f);
        fragments(x, 20, 18, 0.6f, 6, 85, icec, 1.8f, 4);
    } else {
        fragments(x, 20, 22, 1.0f, 9, 86, rgb(185, 200, 210), 2.4f, 8);
        fragments(x, 20, 20, 0.8f, 6, 87, icec, 1.5f, 6);
        puffs(x, 20, 31, 10, 5, 88, rgb(220, 235, 245), 0.35f);
    }
}

void rock_start(Ctx& x, int k)
{
    if (k == 0) {
        // dropping in from above
        for (int i = 0; i < 3; i++) x.c.stroke(Path{{14.0f + i * 6, 1}, {14.0f + i * 6, 5.5f - (i % 2) * 2}}, 1.2f, flat(rgb(255, 235, 200)), false, 0.8f);
        ground_shadow(x, 20, 33, 8, 2, 0.25f);
        rock_body(x, 20, 15, 0.85f, 0, 0);
    } else {
        // The rock has landed and no longer moves; only the dust differs, with a radius of 6 + 2 =
        // 8 at step 1 and 6 * 0.45 + 2 = 4.7 afterwards.
        float big = k == 1 ? 1.0f : 0.45f;
        ground_shadow(x, 20.5f, 33, 14, 3);
        rock_body(x, 20, 23, 1.0f, 0, 0);
        puffs(x, 6.5f, 32, 6 * big + 2, 4, 90 + k, rgb(215, 195, 160), 0.75f);
        puffs(x, 33.5f, 32, 6 * big + 2, 4, 92 + k, rgb(215, 195, 160), 0.75f);
    }
}

// ---- wood --------------------------------------------------------------------
// A tree with its trunk foot at (bx, by); s scales it; sway moves the crown.
// burn 0..1 chars it, frost 0..1 freezes it.
Shape crown_shape(float bx, float by, float s, float sway)
{
    // The crown takes the whole sway, while tree moves the top of the trunk by only 0.3 of it and
    // leaves the foot alone, so the tree seems to bend.
    float cx = bx + sway, cy = by - 19 * s;
    return Shape{circle(cx - 6.5f * s, cy + 2.5f * s, 6.5f * s), circle(cx + 6.5f * s, cy + 2.5f * s, 6.5f * s),
                 circle(cx, cy - 4.5f * s, 8 * s), circle(cx - 2 * s, cy + 4.5f * s, 6 * s), circle(cx + 3 * s, cy + 5 * s, 5.5f * s)};
}

// Burn and frost work on the colours alone; crown_left is the share of the crown's size that
// remains. The steps of growing, burning and freezing go through this one function, so a change
// here shows in all of them.
void tree(Ctx& x, float bx, float by, float s, float sway, float burn, float frost, float crown_left = 1)
{
    Col bark = mix(rgb(125, 78, 38), rgb(40, 25, 20), burn);
    bark = mix(bark, rgb(170, 190, 210), frost * 0.6f);
    Path trunk{{bx - 2.6f * s, by}, {bx + 2.6f * s, by}, {bx + 1.6f * s + sway * 0.3f, by - 12 * s}, {bx - 1.6f * s + sway * 0.3f, by - 12 * s}};
    Path roots{{bx - 4.5f * s, by + 0.3f}, {bx + 4.5f * s, by + 0.3f}, {bx + 2 * s, by - 2.5f * s}, {bx - 2 * s, by - 2.5f * s}};
    Shape crown = crown_shape(bx, by, s, sway);
    // Shrinks the crown towards a point a little below its middle, which keeps the remaining
    // leaves near the top of the trunk.
    if (crown_left < 1) crown = scale(crown, bx + sway, by - 16 * s, crown_left, crown_left);
    Shape all = crown;
    all.push_back(trunk);
    all.push_back(roots);
    // The slightest burn or frost switches the shadow off, as the test is for exactly 0.
    if (burn == 0 && frost == 0) shadow(x, all, 0.4f);
    // outline of the whole tree first, then fills
    x.c.outline(all, x.ow, x.ink);
    x.c.fill(Shape{trunk, roots}, linear(Pt{bx - 3 * s, by}, lighten(bark, 0.15f), Pt{bx + 3 * s, by}, darken(bark, 0.3f)));
    if (crown_left <= 0.05f) return;
    Col leaf = rgb(38, 118, 40), leaf_hi = rgb(120, 200, 70);
    Col charc = rgb(45, 30, 25), frozen = rgb(190, 225, 245);
    // Frost is mixed in after the burn, so at frost 1 nothing of the charring shows in the leaves.
    leaf = mix(mix(leaf, charc, burn), frozen, frost);
    leaf_hi = mix(mix(leaf_hi, rgb(110, 60, 30), burn), rgb(245, 252, 255), frost);
    float ccx = bx + sway, ccy = by - 20 * s;
    x.c.fill(crown, radial(Pt{ccx - 4 * s, ccy - 6 * s}, 16 * s, leaf_hi, darken(leaf, 0.25f)));
    // leaf clusters for texture
    if (s > 0.5f) {
        for (int i = 0; i < 5; i++) {
            float a = rad(200 + i * 38);
            float px = ccx + std::cos(a) * 7 * s, py = ccy + std::sin(a) * 6 * s + 1;
            x.c.stroke(arc(px, py, 2.6f * s, 200, 330), 0.8f, flat(lighten(leaf, 0.35f)), false, 0.8f);
        }
    }
}

void wood(Ctx& x, int k) { tree(x, 20, 36, 1.0f, k == 1 ? 1.8f : 0, 0, 0); }

// Takes steps 0 to 3. Flames at the foot and on a branch spread to both sides of the crown and
// join into one large flame; they are drawn after the tree and so stand in front of it. In the
// last step a stump takes the tree's place.
void wood_burn(Ctx& x, int k)
{
    static const float burn[] = {0.1f, 0.5f, 0.9f, 1.0f};
    static const float left[] = {1.0f, 0.9f, 0.55f, 0.0f};
    if (k < 3) tree(x, 20, 36, 1.0f, 0, burn[k], 0, left[k]);
    if (k == 0) {
        flame(x, 15, 36, 7, 10, -0.5f, 0.5f);
        flame(x, 26, 27, 6, 8, 0.5f, 1.5f);
    } else if (k == 1) {
        flame(x, 13, 25, 9, 14, -1, 0.9f);
        flame(x, 27, 24, 9, 15, 1, 2.2f);
        flame(x, 20, 36, 8, 11, 0, 3.1f);
    } else if (k == 2) {
        flame(x, 20, 35.5f, 20, 26, 1.2f, 0.3f);
    } else {
        Path stump{{16.5f, 36}, {23.5f, 36}, {22, 27}, {18, 28}};
        x.c.body(stump, flat(rgb(40, 25, 20)), x.ow, x.ink);
        flame(x, 20, 35.5f, 20, 28, -1.5f, 4.2f);
    }
}

void icicles(Ctx& x, float y, float x0, float x1, int n)
{
    for (int i = 0; i < n; i++) {
        // Each icicle hangs in the middle of its own slot. For five between x 12 and 29 a slot is
        // 3.4 wide and the first hangs at 13.7.
        float px = x0 + (x1 - x0) * (i + 0.5f) / n;
        float len = 2.5f + 2.5f * hash2(i, 0, 55);
        x.c.body(Path{{px - 1.1f, y}, {px + 1.1f, y}, {px, y + len}}, flat(rgb(220, 245, 255)), x.ow * 0.6f, x.ink);
    }
}

void wood_frost(Ctx& x, int k)
{
    // The frost rises from 0.15 over 0.55 to 1, then a step with cracks follows. Any later step
    // shows the stump with the splinters of the crown.
    if (k == 0) {
        tree(x, 20, 36, 1.0f, 0, 0, 0.15f);
        Shape snow{ellipse(13.5f, 15, 4.5f, 2.2f, -20), ellipse(20, 9.5f, 5.5f, 2.6f), ellipse(26.5f, 15, 4.5f, 2.2f, 20)};
        x.c.body(snow, flat(rgb(250, 253, 255)), x.ow * 0.6f, x.ink);
    } else if (k == 1) {
        tree(x, 20, 36, 1.0f, 0, 0, 0.55f);
        sparkle(x, 28, 8, 2.5f);
    } else if (k == 2) {
        tree(x, 20, 36, 1.0f, 0, 0, 1.0f);
        icicles(x, 27, 12, 29, 5);
        sparkle(x, 12, 9, 2.8f);
    } else if (k == 3) {
        tree(x, 20, 36, 1.0f, 0, 0, 1.0f);
        Col ck = rgb(30, 60, 100);
        x.c.stroke(Path{{20, 6}, {18, 11}, {22, 15}, {19, 21}, {21, 26}, {19, 33}}, 1.0f, flat(ck));
        x.c.stroke(Path{{22, 15}, {28, 17}}, 0.8f, flat(ck));
        x.c.stroke(Path{{19, 21}, {12, 20}}, 0.8f, flat(ck));
    } else {
        Path stump{{16.5f, 36}, {23.5f, 36}, {22, 29}, {20, 30.5f}, {18, 28.5f}};
        x.c.body(stump, flat(rgb(170, 190, 210)), x.ow, x.ink);
        fragments(x, 20, 18, 1.0f, 10, 57, rgb(205, 235, 250), 2.3f, 9);
    }
}

void wood_start(Ctx& x, int k)
{
    // a mound of earth with a shoot, a sapling, a young tree
    if (k == 0) {
        x.c.body(ellipse(20, 36, 8, 2.8f), lit(rgb(120, 80, 45), Pt{20, 36}, 8), x.ow, x.ink);
        Path stem = quad_bez(Pt{20, 35}, Pt{19, 30}, Pt{20.5f, 26}, 8);
        inked_line(x, stem, 1.4f, rgb(90, 170, 60));
        Path l1 = smooth_closed(Path{{20.5f, 26.5f}, {15, 23}, {13, 25.5f}, {17, 28}}, 4);
        Path l2 = smooth_closed(Path{{20.5f, 26.5f}, {26, 22}, {28.5f, 24}, {24.5f, 27.5f}}, 4);
        x.c.body(l1, lit(rgb(110, 200, 70), Pt{16, 25}, 4), x.ow, x.ink);
        x.c.body(l2, lit(rgb(110, 200, 70), Pt{25, 24}, 4), x.ow, x.ink);
    } else if (k == 1) {
        // The sizes 0.55 and 0.8 lead up to the 1.0 of the grown tree, which stands on the same
        // spot.
        tree(x, 20, 36, 0.55f, -0.5f, 0, 0);
    } else {
        tree(x, 20, 36, 0.8f, 0.6f, 0, 0);
    }
}

// ---- water ---------------------------------------------------------------------
void droplet(Ctx& x, float cx, float by, float w, float h)
{
    Path d = drop_path(cx, by, w, h);
    Col ink = mix(x.ink, rgb(8, 20, 60), 0.6f);
    x.c.body(d, radial(Pt{cx - w * 0.2f, by - h * 0.35f}, h * 0.8f, rgb(170, 225, 255), rgb(40, 120, 230)), x.ow, ink);
    x.c.fill(ellipse(cx - w * 0.2f, by - h * 0.33f, w * 0.1f, h * 0.14f, 20), flat(rgb(255, 255, 255)), 0.85f);
    x.c.stroke(arc(cx, by - h * 0.27f, w * 0.42f, 20, 80, 10), 0.9f, flat(rgb(230, 245, 255)), false, 0.7f);
}

void pool(Ctx& x, float rx1, float rx2, float fade2)
{
    Col ink = mix(x.ink, rgb(8, 20, 60), 0.6f);
    x.c.body(ellipse(20, 33, 15.5f, 4.2f), linear(Pt{20, 29}, rgb(90, 170, 245), Pt{20, 37}, rgb(35, 95, 200)), x.ow, ink);
    // The factor 0.27 is the flatness of the pool itself, 4.2 / 15.5, so the rings seem to lie on
    // its surface.
    x.c.stroke(ellipse(20, 33, rx1, rx1 * 0.27f), 0.9f, flat(rgb(220, 240, 255)), true, 0.9f);
    x.c.stroke(ellipse(20, 33, rx2, rx2 * 0.27f), 0.8f, flat(rgb(220, 240, 255)), true, fade2);
}

void water(Ctx& x, int k)
{
    // Between the steps both rings widen and the outer one fades, from 0.7 to 0.35, so a ripple
    // seems to run outwards. The pool is drawn before the drop, which stands in front of it.
    pool(x, k == 0 ? 5.5f : 8.0f, k == 0 ? 11.0f : 13.5f, k == 0 ? 0.7f : 0.35f);
    float bob = k == 0 ? 0 : 0.8f;
    shadow(x, Shape{drop_path(20, 29 + bob, 15, 24)}, 0.3f);
    droplet(x, 20, 29 + bob, 15, 24);
}

void water_splash(Ctx& x, int k)
{
    Col ink = mix(x.ink, rgb(8, 20, 60), 0.6f);
    auto small = [&](float px, float py, float r) {
        x.c.body(circle(px, py, r), radial(Pt{px - r * 0.3f, py - r * 0.3f}, r * 1.3f, rgb(180, 230, 255), rgb(50, 130, 230)),
                 x.ow * 0.7f, ink);
    };
    if (k == 0) {
        // the drop bulges and spits
        Path d = scale(drop_path(20, 30, 16, 22), 20, 30, 1.12f, 0.92f);
        x.c.body(d, radial(Pt{17, 20}, 18, rgb(170, 225, 255), rgb(40, 120, 230)), x.ow, ink);
        x.c.fill(ellipse(16.5f, 21, 1.5f, 2.8f, 20), flat(rgb(255, 255, 255)), 0.85f);
        small(7, 16, 1.8f);
        small(33, 14, 2.0f);
        small(10, 29, 1.5f);
        small(31, 29, 1.6f);
    } else if (k == 1) {
        // a crown of water
        Path crown{{8, 34}, {9, 26}, {12, 30}, {14.5f, 22}, {17, 29}, {20, 19}, {23, 29}, {25.5f, 22}, {28, 30}, {31, 26}, {32, 34}};
        x.c.body(smooth_closed(crown, 4), linear(Pt{20, 19}, rgb(160, 220, 255), Pt{20, 34}, rgb(40, 110, 220)), x.ow, ink);
        small(9, 20, 1.6f);
        small(14.5f, 15, 1.7f);
        small(20, 11, 2.0f);
        small(25.5f, 15, 1.7f);
        small(31, 20, 1.6f);
    } else {
        x.c.body(ellipse(20, 34, 9, 2.2f), linear(Pt{20, 32}, rgb(130, 200, 255), Pt{20, 36}, rgb(40, 110, 220)), x.ow * 0.8f, ink);
        for (int i = 0; i < 8; i++) {
            // Eight droplets an eighth of a turn apart on a flattened ring, turned by 0.3 radians
            // so that none lies exactly on an axis. Their radii go 1.3, 1.6, 1.9 in turn.
            float a = 2 * PI_F * i / 8 + 0.3f;
            small(20 + std::cos(a) * 14, 20 + std::sin(a) * 12, 1.3f + 0.3f * (i % 3));
        }
    }
}

// ---- wild ----------------------------------------------------------------------
void question(Ctx& x, float cx, float cy, float s)
{
    Path q = smooth_open(Path{{cx - 3 * s, cy - 3 * s}, {cx - 1.8f * s, cy - 5.6f * s}, {cx + 0.6f * s, cy - 6.3f * s},
                              {cx + 3 * s, cy - 4.6f * s}, {cx + 2.6f * s, cy - 2 * s}, {cx + 0.2f * s, cy - 0.2f * s},
                              {cx, cy + 2.2f * s}},
                         6);
    float w = 2.3f * s;
    // The ink of the hook and of the dot comes before any white, so the border of the dot cannot
    // cut into the end of the hook.
    x.c.stroke(q, w + 2 * x.ow * 0.9f, flat(x.ink));
    x.c.fill(circle(cx, cy + 5.3f * s, 1.4f * s + x.ow * 0.9f), flat(x.ink));
    x.c.stroke(q, w, flat(rgb(255, 255, 255)));
    x.c.fill(circle(cx, cy + 5.3f * s, 1.4f * s), flat(rgb(255, 255, 255)));
}

void wild(Ctx& x, int k)
{
    // A star with five points looks the same after 72 degrees, so with 9 a step the outline
    // repeats after eight steps; the colours move on by 0.08 of a turn each time.
    float rot = k * 9.0f;
    Path st = star(CX, CY + 0.8f, 16.5f, 7.6f, 5, rot);
    shadow(x, Shape{st});
    float hue0 = k * 0.08f;
    x.c.body(st, [=](float px, float py) {
        // The angle comes out as -0.5 to 0.5 turns; hsv wraps the negative half, so the rainbow
        // closes round the star.
        float a = std::atan2(py - CY, px - CX) / (2 * PI_F);
        Col c = hsv(a + hue0, 0.65f, 1.0f);
        float d = std::sqrt((px - CX) * (px - CX) + (py - CY) * (py - CY)) / 16;
        return mix(lighten(c, 0.45f), c, clampf(d, 0, 1));
    }, x.ow, x.ink);
    question(x, CX, CY + 0.2f, 1.05f);
    static const float sx[] = {6, 34, 33, 7}, sy[] = {8, 7, 34, 33};
    // The corners are numbered clockwise from the top left, so adding 2 gives the opposite one.
    // The large and the small sparkle face each other and move on one corner a step.
    int i1 = k % 4, i2 = (k + 2) % 4;
    sparkle(x, sx[i1], sy[i1], 2.8f);
    sparkle(x, sx[i2], sy[i2], 1.8f);
}

// ---- wind ----------------------------------------------------------------------
// A gust: a streak from (x0, y) to x1 ending in a curl of radius r.
Path gust_path(float x0, float x1, float y, float r, float curl_deg)
{
    Path p = smooth_open(Path{{x0, y + 0.4f}, {(x0 + x1) / 2, y - 0.3f}, {x1, y}}, 6);
    // The curl's centre lies r above the end of the streak. At 90 degrees, which is downwards on
    // the screen, the circle passes through exactly that end, so the curl goes on without a kink.
    Pt c{x1, y - r};
    const int N = 24;
    for (int i = 1; i <= N; i++) {
        float t = (float)i / N;
        // The falling angle leads the line right, up and back over itself, while the radius
        // shrinks to 0.55 of r and winds it inwards.
        float a = rad(90 - curl_deg * t);
        float rr = r * (1 - 0.45f * t);
        p.push_back(Pt{c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    return p;
}

// Three streaks of wind: the top one curls up, the middle one runs
// straight through, the bottom one curls down.
void gusts(Ctx& x, float shift, float width, int n, float op)
{
    Col c = rgb(250, 252, 255);
    std::vector<Path> ps;
    // a lone streak is a shorter one
    if (n == 1) ps.push_back(smooth_open(Path{{8 - shift, 21.5f}, {16, 20.8f}, {24, 22}, {30 - shift, 21.3f}}, 8));
    else ps.push_back(smooth_open(Path{{3 - shift * 0.5f, 21.5f}, {14, 20.6f}, {25, 22.2f}, {35.5f - shift * 0.5f, 21.2f}}, 8));
    if (n >= 2) ps.push_back(gust_path(5 + shift, 22 + shift, 14, 4.3f, 280 + shift * 10));
    if (n >= 3) {
        // Built upside down at y -29 and then mirrored by changing the sign of y: the streak lands
        // at 29 and its curl turns down.
        Path bot = gust_path(9 + shift * 0.7f, 25 + shift * 0.7f, -29, 4.0f, 270 + shift * 10);
        for (Pt& p : bot) p.y = -p.y;
        ps.push_back(bot);
    }
    // The ink of all streaks goes down before any white, so where two meet no border crosses the
    // other's core.
    for (int pass = 0; pass < 2; pass++)
        for (const Path& p : ps) {
            if (pass == 0) x.c.stroke(p, width + 2 * x.ow * 0.85f, flat(x.ink), false, op);
            else x.c.stroke(p, width, flat(c), false, op);
        }
}

void wind(Ctx& x, int k)
{
    // The step must be 0 to 2. Each one moves the streaks by 1.5 and winds the curls 15 degrees
    // further, while the leaf goes 2 right and 1.5 up.
    static const float shift[] = {0, 1.5f, 3.0f};
    if (x.shadows) x.c.line_shadow(gust_path(5, 22, 14, 4.3f, 280), 3, 0.8f, 1.4f, 1.2f, 0.3f);
    gusts(x, shift[k], 2.6f, 3, 1.0f);
    // a leaf tumbling through
    float lx = 30 + k * 2.0f, ly = 31 - k * 1.5f;
    Path leaf = ellipse(lx, ly, 2.6f, 1.3f, 30 + k * 50);
    x.c.body(leaf, flat(rgb(230, 170, 60)), x.ow * 0.7f, x.ink);
}

void wind_fade(Ctx& x, int k)
{
    // k 0: a faint wisp, k 1: a weak gust (wind coming up or dying down)
    if (k == 0) gusts(x, -1.5f, 1.4f, 1, 0.7f);
    else gusts(x, -0.8f, 2.0f, 2, 0.9f);
}

// ---- xenon -----------------------------------------------------------------------
void atom(Ctx& x, float op_orbit, float nucleus_r)
{
    Col orb = rgb(235, 240, 255);
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 3; i++) {
            Path e = ellipse(CX, CY, 15, 5.5f, 90 + i * 60, 64);
            if (pass == 0) x.c.stroke(e, 1.3f + 2 * x.ow * 0.8f, flat(x.ink), true, op_orbit);
            else x.c.stroke(e, 1.3f, flat(orb), true, op_orbit);
        }
    // The particles belong to the full atom; with faint orbits they are left out, as in
    // xenon_start, which passes 0.45.
    if (op_orbit > 0.9f) {
        for (int i = 0; i < 3; i++) {
            float a = rad(90 + i * 60);
            // A point on the flat ellipse is worked out first and then turned by the angle of its
            // orbit, so these angles must match the 90 + i * 60 above. For i = 0 the point (11.5,
            // 3.5) turned by 90 degrees ends up at (16.5, 32.0).
            float t = rad(40 + i * 110);
            float ex = 15 * std::cos(t), ey = 5.5f * std::sin(t);
            float px = CX + ex * std::cos(a) - ey * std::sin(a), py = CY + ex * std::sin(a) + ey * std::cos(a);
            x.c.body(circle(px, py, 1.8f), radial(Pt{px - 0.5f, py - 0.5f}, 2.2f, rgb(255, 255, 255), rgb(120, 230, 255)), x.ow * 0.8f,
                     x.ink);
        }
    }
    // The nucleus comes last and covers the place where the orbits cross.
    x.c.glow(Shape{circle(CX, CY, nucleus_r)}, rgb(200, 150, 255), 3, 0.8f);
    x.c.body(circle(CX, CY, nucleus_r), radial(Pt{CX - 1.5f, CY - 1.5f}, nucleus_r * 1.6f, rgb(255, 240, 255), rgb(170, 90, 240)), x.ow,
             x.ink);
}

void xenon(Ctx& x, int) { atom(x, 1.0f, 4.8f); }

void xenon_start(Ctx& x, int)
{
    puffs(x, 20, 20, 15, 6, 110, rgb(200, 170, 255), 0.55f);
    atom(x, 0.45f, 3.2f);
    sparkle(x, 9, 11, 2.2f);
    sparkle(x, 31, 29, 2.4f);
}

// ---- action cards ------------------------------------------------------------------
void bonus(Ctx& x, int)
{
    Path coin = circle(CX, CY, 14);
    shadow(x, Shape{coin});
    x.c.body(coin, lit(rgb(240, 188, 40), Pt{CX, CY}, 14), x.ow, mix(x.ink, rgb(80, 40, 0), 0.5f));
    x.c.stroke(circle(CX, CY, 11.2f), 1.3f, flat(rgb(185, 120, 15)), true);
    x.c.stroke(arc(CX, CY, 12.3f, 200, 260), 1.0f, flat(rgb(255, 245, 200)), false, 0.8f);
    Shape plus{rrect(CX - 7, CY - 2.3f, CX + 7, CY + 2.3f, 1), rrect(CX - 2.3f, CY - 7, CX + 2.3f, CY + 7, 1)};
    x.c.body(plus, linear(Pt{CX - 7, CY - 7}, rgb(255, 250, 220), Pt{CX + 7, CY + 7}, rgb(255, 215, 110)), x.ow * 0.8f,
             rgb(120, 70, 0));
    sparkle(x, 30.5f, 9, 3.2f);
}

void cross(Ctx& x, int k)
{
    // Steps 0 to 4 turn the wheel by 15 to 75 degrees, and from step 5 on it stands upright. The
    // cross looks the same after a quarter turn, so its movement closes there, but the coloured
    // segments do not.
    float ang = k < 5 ? 15.0f * (k + 1) : 0.0f;
    Path wheel = circle(CX, CY, 14.5f);
    shadow(x, Shape{wheel});
    Mask o = x.c.empty_mask();
    // The stroke is centred on the rim. The segments painted next reach just to the rim and cover
    // its inner half, so x.ow of ink remains outside.
    x.c.stroke_mask(o, wheel, x.ow * 2, true);
    x.c.comp(o, flat(x.ink));
    static const unsigned segc[] = {0xf25c54, 0xf7b267, 0xf4e285, 0x8cd790, 0x6cc3d5, 0x9b8ae6, 0xe487c8, 0xf5f5f5};
    for (int i = 0; i < 8; i++) {
        // Putting the centre before the arc turns it into a slice of the wheel.
        Path seg = append(Path{{CX, CY}}, arc(CX, CY, 14.5f, ang + i * 45, ang + (i + 1) * 45, 8));
        x.c.fill(seg, flat(hexc(segc[i])));
    }
    x.c.stroke(circle(CX, CY, 14.5f), 1.0f, flat(rgb(255, 255, 255)), true, 0.5f);
    // the cross itself
    Shape cr{rrect(CX - 12, CY - 3.2f, CX + 12, CY + 3.2f, 1.5f), rrect(CX - 3.2f, CY - 12, CX + 3.2f, CY + 12, 1.5f)};
    cr = rotate(cr, CX, CY, ang);
    x.c.body(cr, linear(Pt{CX - 10, CY - 10}, rgb(255, 255, 255), Pt{CX + 10, CY + 10}, rgb(200, 195, 230)), x.ow, x.ink);
    x.c.body(circle(CX, CY, 2.4f), lit(rgb(240, 190, 50), Pt{CX, CY}, 2.4f), x.ow * 0.7f, x.ink);
    if (k == 5) sparkle(x, 32, 8, 3.0f);
}

// Draws the small sign of one season around (cx, cy). The numbers follow the order of the quarter
// colours in schange: spring, summer, fall, and winter for anything else.
void season_icon(Ctx& x, int season, float cx, float cy)
{
    if (season == 0) { // spring: a blossom
        for (int i = 0; i < 5; i++) {
            float a = rad(-90 + i * 72);
            x.c.body(circle(cx + std::cos(a) * 2.3f, cy + std::sin(a) * 2.3f, 1.9f), flat(rgb(255, 180, 215)), x.ow * 0.6f, x.ink);
        }
        x.c.fill(circle(cx, cy, 1.5f), flat(rgb(255, 230, 80)));
    } else if (season == 1) { // summer: the sun
        for (int i = 0; i < 8; i++) {
            float a = rad(i * 45);
            x.c.stroke(Path{{cx + std::cos(a) * 3.6f, cy + std::sin(a) * 3.6f}, {cx + std::cos(a) * 5.3f, cy + std::sin(a) * 5.3f}}, 1.2f,
                       flat(rgb(200, 90, 10)));
        }
        x.c.body(circle(cx, cy, 2.9f), lit(rgb(255, 200, 40), Pt{cx, cy}, 3), x.ow * 0.6f, x.ink);
    } else if (season == 2) { // fall: a leaf
        Path leaf = smooth_closed(Path{{cx, cy - 4.2f}, {cx + 3.2f, cy - 0.5f}, {cx, cy + 3.5f}, {cx - 3.2f, cy - 0.5f}}, 5);
        leaf = rotate(leaf, cx, cy, 35);
        x.c.body(leaf, lit(rgb(225, 95, 25), Pt{cx, cy}, 4), x.ow * 0.6f, x.ink);
        x.c.stroke(rotate(Path{{cx, cy - 3}, {cx, cy + 5}}, cx, cy, 35), 0.7f, flat(rgb(110, 40, 10)));
    } else { // winter: a snowflake
        for (int i = 0; i < 3; i++) {
            Path l = rotate(Path{{cx, cy - 4.6f}, {cx, cy + 4.6f}}, cx, cy, i * 60.0f);
            x.c.stroke(l, 1.0f + x.ow, flat(x.ink));
        }
        // A second round for the white bars: done in one loop, the ink of a later bar would cross
        // the white of an earlier one.
        for (int i = 0; i < 3; i++) {
            Path l = rotate(Path{{cx, cy - 4.6f}, {cx, cy + 4.6f}}, cx, cy, i * 60.0f);
            x.c.stroke(l, 1.0f, flat(rgb(255, 255, 255)));
        }
    }
}

void schange(Ctx& x, int k)
{
    // the four seasons ride round the disc; even steps rest, odd ones are between
    float rot = 45.0f * k;
    static const unsigned quad[] = {0x9bd77a, 0xf7d35c, 0xe68a4a, 0xa9d3f0};
    Path disc = circle(CX, CY, 15);
    shadow(x, Shape{disc});
    Mask o = x.c.empty_mask();
    x.c.stroke_mask(o, disc, x.ow * 2, true);
    x.c.comp(o, flat(x.ink));
    for (int i = 0; i < 4; i++) {
        // At step 0 the first quarter runs from -180 to -90 degrees, which is the top left, and
        // the others follow clockwise. Two steps move each season on by one quarter, and eight
        // bring the disc round.
        float a0 = -180 + rot + i * 90;
        Path seg = append(Path{{CX, CY}}, arc(CX, CY, 15, a0, a0 + 90, 12));
        Col c = hexc(quad[i]);
        x.c.fill(seg, radial(Pt{CX, CY}, 15, lighten(c, 0.3f), c));
    }
    // Dividers and signs need a loop of their own after the fills, as each divider lies on the
    // border of two quarters and the next fill would cover half of it. The signs sit in the middle
    // of their quarters, hence the 45 degrees.
    for (int i = 0; i < 4; i++) {
        float a = rad(-180 + rot + i * 90 + 45);
        Path l{{CX, CY}, {CX + 15 * std::cos(rad(-180 + rot + i * 90)), CY + 15 * std::sin(rad(-180 + rot + i * 90))}};
        x.c.stroke(l, 0.9f, flat(x.ink), false, 0.7f);
        season_icon(x, i, CX + std::cos(a) * 8.3f, CY + std::sin(a) * 8.3f);
    }
}

// ---- empty, flash ----------------------------------------------------------------
void empty(Ctx& x, int)
{
    // a shallow slot, lit from the top left
    Path slot = rrect(4, 4, 36, 36, 5);
    // Plain black and white at low strength tint the square beneath. The 0.16 survives when the
    // object list names one square colour, where artgen masks alpha below 0.04; with several
    // colours the limit is 0.3 and the fill would vanish.
    x.c.fill(slot, flat(Col{0, 0, 0, 1}), 0.16f);
    x.c.stroke(arc(9, 9, 5, 180, 270, 8), 1.0f, flat(Col{0, 0, 0, 1}), false, 0.25f);
    x.c.stroke(Path{{4, 9}, {4, 31}}, 1.0f, flat(Col{0, 0, 0, 1}), false, 0.22f);
    x.c.stroke(Path{{9, 4}, {31, 4}}, 1.0f, flat(Col{0, 0, 0, 1}), false, 0.22f);
    // Dark edges above and to the left and light ones opposite make the slot look sunken; swapped,
    // it would look raised.
    x.c.stroke(Path{{36, 9}, {36, 31}}, 1.0f, flat(Col{1, 1, 1, 1}), false, 0.12f);
    x.c.stroke(Path{{9, 36}, {31, 36}}, 1.0f, flat(Col{1, 1, 1, 1}), false, 0.12f);
    x.c.fill(star(CX, CY - 0.5f, 2.6f, 0.9f, 4, 45), flat(Col{1, 1, 1, 1}), 0.12f);
}

void flash(Ctx& x, int)
{
    Path burst = star(CX, CY, 17.5f, 7, 10, 9);
    x.c.glow(Shape{burst}, rgb(255, 255, 200), 3, 0.7f);
    x.c.body(burst, radial(Pt{CX, CY}, 17, rgb(255, 255, 255), rgb(255, 225, 60)), x.ow, x.ink);
    // Ten points lie 36 degrees apart, so the 27 here against the 9 of the outer star puts the
    // inner points midway between the outer ones.
    Path inner = star(CX, CY, 9, 4.5f, 10, 27);
    x.c.fill(inner, flat(rgb(255, 255, 255)));
    for (int i = 0; i < 4; i++) {
        float a = rad(45 + i * 90);
        Pt p0{CX + std::cos(a) * 8, CY + std::sin(a) * 8};
        // A zigzag that starts 8 units from the centre and swings to either side of the direction
        // a on its way out.
        Path z{p0, {p0.x + std::cos(a + 0.6f) * 3, p0.y + std::sin(a + 0.6f) * 3}, {p0.x + std::cos(a) * 5, p0.y + std::sin(a) * 5},
               {p0.x + std::cos(a - 0.5f) * 9, p0.y + std::sin(a - 0.5f) * 9}};
        x.c.stroke(z, 1.6f, flat(x.ink));
        x.c.stroke(z, 0.8f, flat(rgb(200, 240, 255)));
    }
}

void arrow(Ctx& x, int)
{
    // Laid out for the canvas 32 units wide, so it is symmetric about x = 16 and does not use CX.
    Path a{{16, 2.5f}, {29, 17}, {21.5f, 17}, {21.5f, 37}, {10.5f, 37}, {10.5f, 17}, {3, 17}};
    x.c.body(a, linear(Pt{6, 4}, rgb(255, 236, 140), Pt{26, 36}, rgb(225, 140, 30)), 1.2f, x.ink);
    x.c.stroke(Path{{6, 16}, {15.5f, 5.5f}}, 1.1f, flat(rgb(255, 255, 230)), false, 0.8f);
    x.c.stroke(Path{{12.3f, 19}, {12.3f, 35}}, 1.1f, flat(rgb(255, 250, 210)), false, 0.6f);
}

void anti(Ctx& x, int k)
{
    // The particles move 30 degrees a step and lie 120 apart, the two swirl arms move 45 the other
    // way and lie 180 apart. Both repeat after four steps; change one speed and the loop no longer
    // closes.
    float rot = 30.0f * k;
    Path outer = circle(CX, CY, 13.5f), inner = circle(CX, CY, 9.0f);
    x.c.glow(Shape{outer}, rgb(170, 60, 255), 2.5f, 0.45f);
    // The inner circle runs the opposite way round, which makes it a hole in the disc.
    Shape ring{outer, reversed(inner)};
    x.c.body(ring, [](float px, float py) {
        float d = std::sqrt((px - CX) * (px - CX) + (py - CY) * (py - CY));
        // Runs from 0 at the inner edge of the ring, radius 9, to 1 at the outer one, 13.5.
        float t = clampf((d - 9) / 4.5f, 0, 1);
        return mix(rgb(245, 225, 255), rgb(120, 40, 200), t);
    }, x.ow, x.ink);
    // the void
    x.c.fill(inner, radial(Pt{CX, CY}, 9, rgb(0, 0, 0), rgb(40, 0, 70)));
    // swirl being pulled in
    for (int i = 0; i < 2; i++) {
        Path s;
        for (int j = 0; j <= 20; j++) {
            float t = j / 20.0f;
            float a = rad(-rot * 1.5f + i * 180 + t * 200);
            // The arm winds inwards through 200 degrees, its radius falling from 8 to 1.6.
            float r = 8.0f * (1 - t * 0.8f);
            s.push_back(Pt{CX + r * std::cos(a), CY + r * std::sin(a)});
        }
        x.c.stroke(s, 1.0f, flat(rgb(150, 80, 230)), false, 0.8f);
    }
    // particles on the ring
    for (int i = 0; i < 3; i++) {
        float a = rad(rot + i * 120 - 90);
        Pt p{CX + 11.25f * std::cos(a), CY + 11.25f * std::sin(a)};
        // A tail of 38 degrees behind each particle, on the middle line of the ring: (9 + 13.5) /
        // 2 = 11.25.
        x.c.stroke(arc(CX, CY, 11.25f, rot + i * 120 - 90 - 38, rot + i * 120 - 90, 10), 1.3f, flat(rgb(255, 255, 255)), false, 0.55f);
        x.c.glow(Shape{circle(p.x, p.y, 1.5f)}, rgb(255, 255, 255), 1.2f, 0.9f);
        x.c.fill(circle(p.x, p.y, 1.5f), flat(rgb(255, 255, 255)));
    }
}

// Ties a subject name from the object list to the function that draws it; the int is the animation
// step.
struct Subject {
    const char* name;
    void (*fn)(Ctx&, int);
};

} // namespace

// Searches the table for an exact name and lets its function draw step k. An unknown name gives 0
// with nothing drawn, which makes artgen stop. The step is handed on as it is, so it must suit the
// subject: fire and metal_start, for instance, use it as an index into their tables. A new picture
// needs a row here to be found.
int draw_subject(const std::string& name, int k, Ctx& x)
{
    static const Subject table[] = {
        {"anti", anti},
        {"arrow", arrow},
        {"empty", empty},
        {"bonus", bonus},
        {"cross", cross},
        {"fire", fire},
        {"fire_drown", fire_drown},
        {"fire_start", fire_start},
        {"ice", ice},
        {"ice_crack", ice_crack},
        {"ice_start", ice_start},
        {"ice_melt", ice_melt},
        {"lightning", lightning},
        {"metal", metal},
        {"metal_start", metal_start},
        {"metal_rust", metal_rust},
        {"morph", morph},
        {"reverse", reverse},
        {"rock", rock},
        {"rock_crack", rock_crack},
        {"rock_freeze", rock_freeze},
        {"rock_start", rock_start},
        {"schange", schange},
        {"skip", skip},
        {"wood", wood},
        {"wood_burn", wood_burn},
        {"wood_frost", wood_frost},
        {"wood_start", wood_start},
        {"water", water},
        {"water_splash", water_splash},
        {"wild", wild},
        {"wind", wind},
        {"wind_fade", wind_fade},
        {"xenon", xenon},
        {"xenon_start", xenon_start},
        {"flash", flash},
    };
    for (const Subject& s : table)
        if (name == s.name) {
            s.fn(x, k);
            return 1;
        }
    return 0;
}

// ---- the background ------------------------------------------------------------------
// A calm night-sky nebula. It is stretched to the screen: the right part,
// where the game log's white text runs, is kept dark and even, and the band
// a third of the way down, through which the intro shows its title, carries
// the brightest clouds.
static float fbm(float x, float y, int seed)
{
    // Adds five layers of noise, each about twice as fine and half as strong as the one before.
    // The strengths sum to 0.97, so noise between 0 and 1 gives a result in the same range. The
    // factor 2.03 in place of 2 keeps the grids of the layers from lining up.
    float v = 0, amp = 0.5f, f = 1;
    for (int o = 0; o < 5; o++) {
        v += amp * vnoise(x * f, y * f, seed + o * 17);
        f *= 2.03f;
        amp *= 0.5f;
    }
    return v;
}

// Writes the pixels straight into c.px with c.w as the row length, so the canvas must have one
// subpixel a unit, as artgen makes it for this subject. Each pixel is computed alone from its
// place in the picture, layer upon layer, and the stars are added in a second pass.
void draw_background(Canvas& c)
{
    const int W = c.w, H = c.h;
    Col top = rgb(9, 11, 24), bottom = rgb(17, 13, 30);
    Col teal = rgb(36, 112, 132), violet = rgb(96, 58, 150), rose = rgb(128, 60, 104);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float u = (float)x / W, v = (float)y / H;
            Col col = mix(top, bottom, v);
            // warped clouds
            float qx = fbm(u * 3.0f, v * 3.0f, 5), qy = fbm(u * 3.0f + 5.2f, v * 3.0f + 1.3f, 6);
            // The place where the noise is read is itself shifted by noise, by up to 1.8 units,
            // which draws the clouds out into swirls.
            float n = fbm(u * 2.6f + 1.8f * qx, v * 2.6f + 1.8f * qy, 7);
            // A bell curve over the height: 1 at v = 0.40 and down to 0.37 at a distance of 0.22.
            float band = std::exp(-std::pow((v - 0.40f) / 0.22f, 2.0f));
            float side = 1.0f - smoothstep(0.62f, 0.74f, u);
            // The clouds keep at least 30% of their density outside the band, but only 15% at the
            // right, where side falls to 0 between 62% and 74% of the width.
            float dens = smoothstep(0.30f, 0.80f, n) * (0.30f + 0.70f * band) * (0.15f + 0.85f * side);
            // Teal up to qx = 0.19, violet from 0.81, a mixture between.
            Col neb = mix(teal, violet, clampf(qx * 1.6f - 0.3f, 0, 1));
            neb = mix(neb, rose, clampf((qy - 0.55f) * 3, 0, 1) * 0.6f);
            col = mix(col, neb, clampf(dens * 0.9f, 0, 1));
            // fine dust
            float d = fbm(u * 14, v * 14, 9);
            col = lighten(col, (d - 0.5f) * 0.03f);
            // vignette
            float dx = u - 0.42f, dy = v - 0.45f;
            // Darkens towards the edges, measured from a point left of and above the middle. The
            // floor of 0.55 takes effect in the far corner, where the formula would give about
            // 0.15.
            float vig = clampf(1.0f - (dx * dx * 1.1f + dy * dy * 1.6f), 0.55f, 1.0f);
            col = darken(col, 1 - vig);
            // the log column: darker and quieter
            float logc = smoothstep(0.66f, 0.74f, u);
            // Comes after all other layers so that it holds for their sum: from 74% of the width
            // on, only a quarter of the picture's own colour remains.
            col = mix(col, mix(rgb(10, 11, 22), col, 0.25f), logc);
            c.px[(size_t)y * W + x] = Col{col.r, col.g, col.b, 1};
        }
    // stars, few and dim, fewer in the log column
    for (int i = 0; i < W * H / 2600; i++) {
        float sx = hash2(i, 1, 300) * W, sy = hash2(i, 2, 300) * H;
        // Multiplying two random values makes small results more likely than large ones, so bright
        // stars are rare; the same is done for the radius below.
        float b = 0.25f + 0.5f * hash2(i, 3, 300) * hash2(i, 4, 300);
        if (sx > W * 0.68f) b *= 0.3f;
        float r = 0.6f + 0.9f * hash2(i, 5, 300) * hash2(i, 6, 300);
        Col tint = mix(rgb(200, 220, 255), rgb(255, 230, 200), hash2(i, 7, 300));
        // A star reaches at most 1.5 + 0.8 = 2.3 units from its centre, so a box of 7 x 7 pixels
        // holds all of it. Larger radii would need a larger box.
        int x0 = (int)(sx - 3), y0 = (int)(sy - 3);
        for (int y = y0; y <= y0 + 6; y++)
            for (int x = x0; x <= x0 + 6; x++) {
                // Stars near the border hang over it; without this test the index would leave the
                // row or the buffer.
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                float dd = std::sqrt((x + 0.5f - sx) * (x + 0.5f - sx) + (y + 0.5f - sy) * (y + 0.5f - sy));
                float a = b * clampf(1.0f - dd / (r + 0.8f), 0, 1);
                Col& p = c.px[(size_t)y * W + x];
                p = Col{lerp(p.r, tint.r, a), lerp(p.g, tint.g, a), lerp(p.b, tint.b, a), 1};
            }
    }
}
