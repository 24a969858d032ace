// Draws the game's icon at the sizes of the desktop's icon theme.
//
//   vorna_icongen <palette.txt> <out dir> SIZE...
//
// Writes <out dir>/vorna-SIZE.pam (RGB with alpha) for each size: four
// squares of the board (fire, water, wood, ice) from 48 pixels up, the fire
// square alone below, where four would be too small to tell apart.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "artlists.h"
#include "pictures.h"
#include "raster.h"

namespace {

const int PICTURE = 40;  // the pictures' size in picture units

// A board square of colour `square` with subject `name` on it, reduced to
// q x q pixels (premultiplied).
std::vector<Col> square_picture(const std::string& name, Col square, Col ink, int q)
{
    int ss = std::max(6, (2 * q + PICTURE - 1) / PICTURE);
    Canvas c(PICTURE, PICTURE, ss);
    Path tile = rrect(0.8f, 0.8f, PICTURE - 0.8f, PICTURE - 0.8f, 6.0f);
    c.fill(tile, linear({0, 0}, lighten(square, 0.18f), {PICTURE, PICTURE}, darken(square, 0.25f)));
    c.stroke(tile, 1.4f, flat(ink));
    Ctx x{c, ink, 1.1f, true};
    draw_subject(name, 0, x);
    // Box filter from the supersampled canvas down to q x q.
    std::vector<Col> out((size_t)q * q);
    for (int y = 0; y < q; y++)
        for (int xo = 0; xo < q; xo++) {
            int x0 = xo * c.sw / q, x1 = (xo + 1) * c.sw / q;
            int y0 = y * c.sh / q, y1 = (y + 1) * c.sh / q;
            Col sum{0, 0, 0, 0};
            for (int sy = y0; sy < y1; sy++)
                for (int sx = x0; sx < x1; sx++) {
                    const Col& p = c.px[(size_t)sy * c.sw + sx];
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            float n = (float)(x1 - x0) * (y1 - y0);
            out[(size_t)y * q + xo] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    return out;
}

int write_pam(const std::string& file, int n, const std::vector<Col>& px)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return 0;
    std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", n, n);
    for (const Col& p : px) {
        float a = clampf(p.a, 0, 1);
        float k = a > 0 ? 1 / a : 0;  // back to straight colour
        unsigned char b[4] = {(unsigned char)std::lround(clampf(p.r * k, 0, 1) * 255),
                              (unsigned char)std::lround(clampf(p.g * k, 0, 1) * 255),
                              (unsigned char)std::lround(clampf(p.b * k, 0, 1) * 255),
                              (unsigned char)std::lround(a * 255)};
        std::fwrite(b, 1, 4, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vorna_icongen palette.txt outdir SIZE...\n");
        return 2;
    }
    std::map<std::string, ArtColour> cols;
    std::string error;
    if (!read_art_palette(argv[1], cols, error)) {
        std::fprintf(stderr, "vorna_icongen: %s\n", error.c_str());
        return 1;
    }
    auto colour = [&](const char* name) {
        const ArtColour& c = cols[name];
        return rgb(c.r, c.g, c.b);
    };
    Col ink = colour("ink");
    static const char* const four[4] = {"fire", "water", "wood", "ice"};
    for (int i = 3; i < argc; i++) {
        int n = std::atoi(argv[i]);
        if (n < 8 || n > 1024) {
            std::fprintf(stderr, "vorna_icongen: no icon of %s pixels\n", argv[i]);
            return 2;
        }
        std::vector<Col> px((size_t)n * n, Col{0, 0, 0, 0});
        if (n < 48) {
            px = square_picture("fire", colour("fire"), ink, n);
        } else {
            int gap = std::max(1, n / 32), margin = n / 32;
            int q = (n - 2 * margin - gap) / 2;
            for (int k = 0; k < 4; k++) {
                std::vector<Col> sq = square_picture(four[k], colour(four[k]), ink, q);
                int ox = margin + (k % 2) * (q + gap), oy = margin + (k / 2) * (q + gap);
                for (int y = 0; y < q; y++)
                    for (int x = 0; x < q; x++) px[(size_t)(oy + y) * n + ox + x] = sq[(size_t)y * q + x];
            }
        }
        std::string file = std::string(argv[2]) + "/vorna-" + std::to_string(n) + ".pam";
        if (!write_pam(file, n, px)) {
            std::fprintf(stderr, "vorna_icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
