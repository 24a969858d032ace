// fontgen: rasterises TrueType faces into monochrome Allegro font bitmaps.
//
//   fontgen <font list> <face directory> <output directory>
//
// For every line of the font list it writes <name>.pcx, a grid of glyphs in
// the layout Allegro's grabber imports as a FONT (glyph pixels colour 1 on
// colour 0, cells separated by colour 255), and <name>.txt, the import
// script that tells the grabber which character range the grid holds.
// FreeType renders with hinting in monochrome mode, so the glyphs are crisp
// at small sizes.  The output depends only on the inputs.

#include <allegro.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kFirstChar = 32;
const int kPerRow = 16;
const int kBorder = 255;

struct FontEntry {
    std::string name;
    std::string face;
    int px = 0;
    int height = 0;
    int last = 0;
    int spacing = 0;
    int baseline = -1;
    int line = 0;
};

struct Glyph {
    int code = 0;
    int left = 0;     // pen-relative x of the first ink column
    int top = 0;      // rows of ink above the baseline
    int w = 0, h = 0; // ink size
    int advance = 0;
    std::vector<unsigned char> ink; // w*h, 1 where set
};

int read_font_list(const std::string &path, std::vector<FontEntry> &out)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot open font list %s\n", path.c_str());
        return 0;
    }
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        lineno++;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream ss(line);
        FontEntry s;
        if (!(ss >> s.name))
            continue;
        if (!(ss >> s.face >> s.px >> s.height >> s.last >> s.spacing >> s.baseline)) {
            std::fprintf(stderr, "%s:%d: expected: name face px height last spacing baseline\n",
                         path.c_str(), lineno);
            return 0;
        }
        if (s.px < 4 || s.height < 4 || s.last < kFirstChar || s.last > 255 || s.spacing < -4 ||
            s.spacing > 16 || s.baseline >= s.height) {
            std::fprintf(stderr, "%s:%d: value out of range\n", path.c_str(), lineno);
            return 0;
        }
        s.line = lineno;
        out.push_back(s);
    }
    if (out.empty()) {
        std::fprintf(stderr, "fontgen: %s lists no fonts\n", path.c_str());
        return 0;
    }
    return 1;
}

int render_glyph_mode(FT_Face face, int code, int flags, Glyph &g);

// Renders one character.  Monochrome hinted rendering gives the crispest
// shapes; where it drops a very thin shape altogether (a dot in a light
// face) the character is rendered in grey levels and cut at half the
// darkest level instead.
int render_glyph(FT_Face face, int code, Glyph &g)
{
    g.code = code;
    if (!render_glyph_mode(face, code, FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME, g))
        return 0;
    for (unsigned char p : g.ink)
        if (p)
            return 1;
    if (code == ' ')
        return 1;
    return render_glyph_mode(face, code, FT_LOAD_TARGET_NORMAL, g);
}

int render_glyph_mode(FT_Face face, int code, int flags, Glyph &g)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | flags))
        return 0;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.w = bm.width;
    g.h = bm.rows;
    g.advance = (int)((slot->advance.x + 32) >> 6);
    g.ink.assign((size_t)g.w * g.h, 0);
    int darkest = 0;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        for (int y = 0; y < g.h; y++)
            for (int x = 0; x < g.w; x++)
                darkest = std::max(darkest, (int)bm.buffer[(long)y * bm.pitch + x]);
    for (int y = 0; y < g.h; y++) {
        const unsigned char *row = bm.buffer + (long)y * bm.pitch;
        for (int x = 0; x < g.w; x++) {
            int bit;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
            else
                bit = row[x] > 0 && 2 * row[x] >= darkest;
            g.ink[(size_t)y * g.w + x] = (unsigned char)bit;
        }
    }
    return 1;
}

// Character 127 has no printable shape; it gets a hollow box as tall as a
// capital letter and as wide as the letter n.
Glyph box_glyph(const Glyph &capital, const Glyph &n)
{
    Glyph g;
    g.code = 127;
    g.advance = n.advance;
    g.w = std::max(3, n.advance - 2);
    g.h = std::max(3, capital.h);
    g.left = std::max(0, (n.advance - g.w) / 2);
    g.top = capital.top;
    g.ink.assign((size_t)g.w * g.h, 0);
    for (int y = 0; y < g.h; y++)
        for (int x = 0; x < g.w; x++)
            if (x == 0 || y == 0 || x == g.w - 1 || y == g.h - 1)
                g.ink[(size_t)y * g.w + x] = 1;
    return g;
}

int make_font(const FontEntry &s, FT_Library lib, const std::string &facedir,
              const std::string &outdir)
{
    std::string facepath = facedir + "/" + s.face;
    FT_Face face;
    if (FT_New_Face(lib, facepath.c_str(), 0, &face)) {
        std::fprintf(stderr, "fontgen: %s: cannot load face %s\n", s.name.c_str(), facepath.c_str());
        return 0;
    }
    if (FT_Set_Pixel_Sizes(face, 0, s.px)) {
        std::fprintf(stderr, "fontgen: %s: cannot set size %d\n", s.name.c_str(), s.px);
        FT_Done_Face(face);
        return 0;
    }

    bool fixed_width = FT_IS_FIXED_WIDTH(face);
    std::vector<Glyph> glyphs;
    for (int c = kFirstChar; c <= s.last; c++) {
        Glyph g;
        if (c == 127) {
            Glyph capital, n;
            if (!render_glyph(face, 'H', capital) || !render_glyph(face, 'n', n)) {
                std::fprintf(stderr, "fontgen: %s: cannot render H or n\n", s.name.c_str());
                FT_Done_Face(face);
                return 0;
            }
            g = box_glyph(capital, n);
        } else if (!render_glyph(face, c, g)) {
            std::fprintf(stderr, "fontgen: %s: cannot render character %d\n", s.name.c_str(), c);
            FT_Done_Face(face);
            return 0;
        }
        glyphs.push_back(g);
    }
    FT_Done_Face(face);

    // Vertical placement: the baseline row, either given or chosen so that
    // the ink of the whole set sits in the middle of the line.
    int above = 0, below = 0;
    for (const Glyph &g : glyphs) {
        if (g.h == 0)
            continue;
        above = std::max(above, g.top);
        below = std::max(below, g.h - g.top);
    }
    int baseline = s.baseline;
    if (baseline < 0)
        baseline = above + std::max(0, (s.height - above - below) / 2);
    if (above + below > s.height)
        std::fprintf(stderr, "fontgen: %s: warning: ink is %d rows, taller than the %d-row line\n",
                     s.name.c_str(), above + below, s.height);

    // Cell widths: the advance, widened where the ink sticks out.  Allegro
    // fonts have no kerning, so two letters run together ("x2") when the
    // first has ink in its last column and the second in its first.  Pad
    // whichever is the smaller group, glyphs inked at the right edge (one
    // blank column after them) or glyphs inked at the left edge (one
    // before), so no pair can touch.  A fixed-width face stays fixed-width:
    // there every cell gets the blank column.
    std::vector<int> cellw, inkx;
    int touch_right = 0, touch_left = 0;
    for (const Glyph &g : glyphs) {
        int x0 = std::max(0, g.left);
        inkx.push_back(x0);
        cellw.push_back(std::max(std::max(g.advance, x0 + g.w), 1));
        if (g.w) {
            touch_left += x0 == 0;
            touch_right += x0 + g.w >= cellw.back();
        }
    }
    bool pad_right = touch_right <= touch_left;
    bool pad_all = fixed_width && touch_right && touch_left;
    for (size_t i = 0; i < glyphs.size(); i++) {
        const Glyph &g = glyphs[i];
        if (pad_all) {
            cellw[i]++;
            inkx[i] += !pad_right;
            continue;
        }
        if (!g.w)
            continue;
        if (pad_right && inkx[i] + g.w >= cellw[i])
            cellw[i]++;
        if (!pad_right && inkx[i] == 0) {
            inkx[i]++;
            cellw[i]++;
        }
    }
    // A positive spacing widens every cell.  A negative one tightens the
    // font: each letter gives up as many of the blank columns around its ink,
    // the right-hand ones first, but keeps the padded column that holds it
    // off its neighbours, so letters stay apart.  Characters without ink
    // (the space) keep the face's own advance.  (A fixed-width face set
    // tight is no longer fixed-width.)
    for (size_t i = 0; i < glyphs.size(); i++) {
        if (s.spacing >= 0) {
            cellw[i] += s.spacing;
            continue;
        }
        const Glyph &g = glyphs[i];
        if (std::find(g.ink.begin(), g.ink.end(), 1) == g.ink.end()) {
            cellw[i] = std::max(g.advance, 1);
            continue;
        }
        int keep_left = pad_right ? 0 : 1, keep_right = pad_right ? 1 : 0;
        int cut = -s.spacing;
        int right = cellw[i] - inkx[i] - g.w;
        int from_right = std::min(cut, std::max(0, right - keep_right));
        cut -= from_right;
        int from_left = std::min(cut, std::max(0, inkx[i] - keep_left));
        inkx[i] -= from_left;
        cellw[i] -= from_right + from_left;
    }

    int count = (int)glyphs.size();
    int rows = (count + kPerRow - 1) / kPerRow;
    int width = 0;
    for (int r = 0; r < rows; r++) {
        int w = 1;
        for (int i = r * kPerRow; i < std::min(count, (r + 1) * kPerRow); i++)
            w += cellw[i] + 1;
        width = std::max(width, w);
    }
    int height = 1 + rows * (s.height + 1);

    BITMAP *bmp = create_bitmap_ex(8, width, height);
    if (!bmp) {
        std::fprintf(stderr, "fontgen: %s: out of memory\n", s.name.c_str());
        return 0;
    }
    clear_to_color(bmp, kBorder);
    int clipped = 0;
    for (int r = 0; r < rows; r++) {
        int x = 1, y = 1 + r * (s.height + 1);
        for (int i = r * kPerRow; i < std::min(count, (r + 1) * kPerRow); i++) {
            const Glyph &g = glyphs[i];
            rectfill(bmp, x, y, x + cellw[i] - 1, y + s.height - 1, 0);
            for (int gy = 0; gy < g.h; gy++) {
                int py = baseline - g.top + gy;
                for (int gx = 0; gx < g.w; gx++) {
                    if (!g.ink[(size_t)gy * g.w + gx])
                        continue;
                    if (py < 0 || py >= s.height) {
                        clipped++;
                        continue;
                    }
                    putpixel(bmp, x + inkx[i] + gx, y + py, 1);
                }
            }
            x += cellw[i] + 1;
        }
    }
    if (clipped)
        std::fprintf(stderr, "fontgen: %s: warning: %d ink pixels fall outside the line\n",
                     s.name.c_str(), clipped);

    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; i++)
        pal[i].r = pal[i].g = pal[i].b = 0;
    pal[1].r = pal[1].g = pal[1].b = 63;
    pal[kBorder].r = 63;
    pal[kBorder].b = 63;
    std::string pcx = outdir + "/" + s.name + ".pcx";
    int err = save_pcx(pcx.c_str(), bmp, pal);
    destroy_bitmap(bmp);
    if (err) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", pcx.c_str());
        return 0;
    }

    std::string script = outdir + "/" + s.name + ".txt";
    FILE *f = std::fopen(script.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", script.c_str());
        return 0;
    }
    std::fprintf(f, "%s.pcx 0x%X 0x%X\n", s.name.c_str(), kFirstChar, s.last);
    if (std::fclose(f)) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", script.c_str());
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen <font list> <face directory> <output directory>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit)) {
        std::fprintf(stderr, "fontgen: cannot start Allegro\n");
        return 1;
    }
    std::vector<FontEntry> entries;
    if (!read_font_list(argv[1], entries))
        return 1;
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "fontgen: cannot start FreeType\n");
        return 1;
    }
    int ok = 1;
    for (const FontEntry &s : entries)
        if (!make_font(s, lib, argv[2], argv[3])) {
            ok = 0;
            break;
        }
    FT_Done_FreeType(lib);
    return ok ? 0 : 1;
}
