// Draws the pictures of the image datafile.
//
//   vorna_artgen <objects.txt> <palette.txt> <vorna2dat.h> <out dir>
//
// Reads the object list and the palette, checks that the header names every
// object with its number, and writes one 24-bit BMP per object into the out
// directory as oNNN_<name>.bmp, plus objects.lst, the file names in
// datafile order. Square pictures use the mask colour (magenta) for their
// transparent pixels; soft edges are blended into the colour of the square
// they are shown on.
#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "artlists.h"
#include "pictures.h"
#include "raster.h"

namespace {

// The pictures are drawn on a 40 x 40 square (the arrow 32 x 40) and
// stored PICTURE_SCALE times that size, so that large screens show them
// sharp and the game filters them down for small ones; SUPERSAMPLE
// subpixels a stored pixel along each axis.
const int PICTURE_SCALE = 6;
const int SUPERSAMPLE = 4;

int fail(const char* fmt, const std::string& a)
{
    std::fprintf(stderr, "vorna_artgen: ");
    std::fprintf(stderr, fmt, a.c_str());
    std::fprintf(stderr, "\n");
    return 0;
}

// The palette as the pictures use it.
int read_palette(const char* path, std::map<std::string, Col>& pal)
{
    std::map<std::string, ArtColour> cols;
    std::string error;
    if (!read_art_palette(path, cols, error)) return fail("%s", error);
    for (const auto& c : cols) pal[c.first] = rgb(c.second.r, c.second.g, c.second.b);
    return 1;
}

int read_objects(const char* path, std::vector<ArtObject>& objs)
{
    std::string error;
    if (!read_art_objects(path, objs, error)) return fail("%s", error);
    return 1;
}

// Every object must be named in the header with its number.
int check_header(const char* path, const std::vector<ArtObject>& objs)
{
    std::ifstream in(path);
    if (!in) return fail("cannot read %s", path);
    std::map<std::string, std::string> defs;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string d, name, value;
        if ((ls >> d >> name >> value) && d == "#define") defs[name] = value;
    }
    int ok = 1;
    for (const ArtObject& o : objs) {
        auto it = defs.find(o.name);
        if (it == defs.end() || it->second != std::to_string(o.index)) {
            ok = fail("header does not define %s with its object number", o.name);
        }
    }
    return ok;
}

int save(const std::string& file, int w, int h, const std::vector<Col>& px, bool masked, Col under, float threshold)
{
    BITMAP* bmp = create_bitmap_ex(32, w, h);
    if (!bmp) return fail("out of memory for %s", file);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const Col& p = px[(size_t)y * w + x];
            int r, g, b;
            if (masked && p.a < threshold) {
                r = 255;
                g = 0;
                b = 255;
            } else {
                float a = masked ? p.a : 1.0f;
                // premultiplied colour over the square's colour
                r = (int)std::lround(clampf(p.r + under.r * (1 - a), 0, 1) * 255);
                g = (int)std::lround(clampf(p.g + under.g * (1 - a), 0, 1) * 255);
                b = (int)std::lround(clampf(p.b + under.b * (1 - a), 0, 1) * 255);
                // a colour that would turn into the mask at 15 or 16 bits
                if (r >= 248 && b >= 248 && g < 8) g = 8;
            }
            putpixel(bmp, x, y, makecol32(r, g, b));
        }
    int rc = save_bitmap(file.c_str(), bmp, nullptr);
    destroy_bitmap(bmp);
    if (rc != 0) return fail("cannot write %s", file);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: vorna_artgen objects.txt palette.txt vorna2dat.h outdir\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "vorna_artgen: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(32);
    std::map<std::string, Col> pal;
    std::vector<ArtObject> objs;
    if (!read_palette(argv[2], pal) || !read_objects(argv[1], objs) || !check_header(argv[3], objs)) return 1;
    if (pal.find("ink") == pal.end()) return fail("palette has no %s colour", "ink"), 1;

    std::string dir = argv[4];
    std::ofstream list(dir + "/objects.lst");
    for (const ArtObject& o : objs) {
        char fname[160];
        std::snprintf(fname, sizeof fname, "o%03d_%s.bmp", o.index, o.name.c_str());
        std::string lower = fname;
        for (char& ch : lower) ch = (char)std::tolower((unsigned char)ch);
        Col under{0, 0, 0, 1};
        for (const std::string& s : o.shown_on) {
            auto it = pal.find(s);
            if (it == pal.end()) return fail("unknown colour %s", s), 1;
            under.r += it->second.r / o.shown_on.size();
            under.g += it->second.g / o.shown_on.size();
            under.b += it->second.b / o.shown_on.size();
        }
        std::vector<Col> px;
        int ow = o.w, oh = o.h;
        if (o.subject == "background") {
            Canvas c(o.w, o.h, 1);
            draw_background(c);
            px = c.reduce();
        } else {
            Canvas c(o.w, o.h, SUPERSAMPLE * PICTURE_SCALE);
            Ctx x{c, pal["ink"], 1.1f, o.shown_on.size() == 1};
            if (!draw_subject(o.subject, o.step, x)) return fail("unknown subject %s", o.subject), 1;
            px = c.reduce(PICTURE_SCALE);
            ow = o.w * PICTURE_SCALE;
            oh = o.h * PICTURE_SCALE;
        }
        bool masked = !o.shown_on.empty();
        float threshold = o.shown_on.size() > 1 ? 0.3f : 0.04f;
        if (!save(dir + "/" + lower, ow, oh, px, masked, under, threshold)) return 1;
        list << lower << "\n";
    }
    list.close();
    if (!list) return fail("cannot write %s", dir + "/objects.lst"), 1;
    return 0;
}
