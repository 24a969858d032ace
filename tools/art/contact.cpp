// Contact sheet and screen previews of the image datafile.
//
//   vorna_artsheet <vorna2.dat> <objects.txt> <palette.txt> <out dir>
//
// Writes into the out directory (and with a fifth argument, "zoom", also
// zoom_NNN.png: the square pictures at three times their size):
//   contact_sheet.png   every object on a grid, labelled with its number and
//                       name: at full size on its square colour, and shrunk to
//                       22 pixels on each colour it is shown on;
//   preview_1024.png    a mock game screen at 1024 x 768 with 40-pixel squares;
//   preview_640.png     the same at 640 x 480 with the squares shrunk to 22.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "artlists.h"
#include "vorna2dat.h"

namespace {

// ---- PNG writing (stored deflate blocks: no compression library needed) ----
unsigned crc_table[256];

// Entry n is what eight shifts through the reflected CRC-32 polynomial make of byte n. It must run
// before the first write_png, since crc only looks values up.
void make_crc_table()
{
    for (unsigned n = 0; n < 256; n++) {
        unsigned c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        crc_table[n] = c;
    }
}

// Leaves out the final inversion, which chunk does, so a returned value can be passed back as c to
// go on over more bytes.
unsigned crc(const unsigned char* buf, size_t len, unsigned c = 0xffffffffu)
{
    for (size_t i = 0; i < len; i++) c = crc_table[(c ^ buf[i]) & 0xff] ^ (c >> 8);
    return c;
}

void put32(std::vector<unsigned char>& v, unsigned x)
{
    v.push_back((x >> 24) & 255);
    v.push_back((x >> 16) & 255);
    v.push_back((x >> 8) & 255);
    v.push_back(x & 255);
}

// The length field counts the data alone, while the CRC covers type and data. That is why start
// lies 4 bytes past the old end, just behind the length.
void chunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data)
{
    size_t start = file.size() + 4;
    put32(file, (unsigned)data.size());
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    put32(file, crc(file.data() + start, file.size() - start) ^ 0xffffffffu);
}

// Returns 1, or 0 with a message when the file cannot be written.
int write_png(const std::string& path, BITMAP* bmp)
{
    std::vector<unsigned char> file{137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<unsigned char> ihdr;
    put32(ihdr, bmp->w);
    put32(ihdr, bmp->h);
    // Bit depth 8, colour type 2 (RGB), then deflate, the standard filters and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(file, "IHDR", ihdr);
    std::vector<unsigned char> raw;
    for (int y = 0; y < bmp->h; y++) {
        // Each row opens with its filter type; 0 means the bytes follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            raw.push_back(getr32(c));
            raw.push_back(getg32(c));
            raw.push_back(getb32(c));
        }
    }
    // The zlib header for deflate; the second byte makes 0x7801 a multiple of 31, as the format
    // demands.
    std::vector<unsigned char> z{0x78, 0x01};
    // Adler-32 over the uncompressed bytes: a sums the bytes from 1, b sums the values of a. It
    // goes behind the last block with b in the high half.
    unsigned a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so it holds at most 65535 bytes. The 640 x 480
        // preview has 480 * (1 + 640 * 3) = 922080 raw bytes and takes 15 blocks.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        // The lowest bit marks the last block, the zero bits above it a stored one. The length and
        // its complement follow, low byte first.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(n & 255);
        z.push_back(n >> 8);
        z.push_back(~n & 255);
        z.push_back((~n >> 8) & 255);
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    put32(z, (b << 16) | a);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    int ok = f && fwrite(file.data(), 1, file.size(), f) == file.size();
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    if (f && fclose(f) != 0) ok = 0;
    if (!ok) std::fprintf(stderr, "vorna_artsheet: cannot write %s\n", path.c_str());
    return ok;
}

BITMAP* pic(DATAFILE* d, int i) { return (BITMAP*)d[i].dat; }

// A picture drawn the way the game draws a square: the cell in the square's
// colour, the picture over it, the outline on top.
void square(BITMAP* dst, BITMAP* p, int x, int y, int size, int fillc, int outline)
{
    // Both edges are included, so a 40-pixel picture gets a cell of 47 pixels. Cells laid size + 6
    // apart therefore share their border line.
    rectfill(dst, x, y, x + size + 6, y + size + 6, fillc);
    if (p->w == size && p->h == size) {
        draw_sprite(dst, p, x + 3, y + 3);
    } else {
        BITMAP* s = create_bitmap_ex(32, size, size);
        // The copy takes the mask colour along with the rest; draw_sprite then leaves those pixels
        // out and the cell's colour shows through.
        stretch_blit(p, s, 0, 0, p->w, p->h, 0, 0, size, size);
        draw_sprite(dst, s, x + 3, y + 3);
        destroy_bitmap(s);
    }
    rect(dst, x + 3, y + 3, x + size + 3, y + size + 3, outline);
}

// The palette comes by plain reference because operator[] looks the colours up: a name it lacks is
// added as 0, which is black.
int contact_sheet(DATAFILE* d, const std::vector<ArtObject>& objs, std::map<std::string, int>& pal, const std::string& path)
{
    const int cols = 8, cw = 156, ch = 84;
    // Rounds up: 17 objects in 8 columns need (17 + 7) / 8 = 3 rows.
    int rows = ((int)objs.size() + cols - 1) / cols;
    BITMAP* sheet = create_bitmap_ex(32, cols * cw, rows * ch);
    clear_to_color(sheet, makecol32(24, 24, 30));
    for (const ArtObject& e : objs) {
        int x = (e.index % cols) * cw + 4, y = (e.index / cols) * ch + 4;
        BITMAP* p = pic(d, e.index);
        if (e.shown_on.empty()) {
            stretch_blit(p, sheet, 0, 0, p->w, p->h, x, y, 88, 66);
        } else if (e.name == "PLAY_ARROW") {
            rectfill(sheet, x, y, x + 45, y + 45, pal["backdrop"]);
            draw_sprite(sheet, p, x + 3, y + 3);
            draw_sprite_v_flip(sheet, p, x + 50, y + 3);
        } else {
            square(sheet, p, x, y, 40, pal[e.shown_on[0]], makecol32(0, 0, 0));
            // The small cells are 22 + 7 = 29 pixels wide, so a step of 32 leaves a gap of 3.
            for (size_t k = 0; k < e.shown_on.size(); k++)
                square(sheet, p, x + 50 + (int)k * 32, y, 22, pal[e.shown_on[k]], makecol32(0, 0, 0));
        }
        char label[64];
        std::snprintf(label, sizeof label, "%d %s", e.index, e.name.c_str());
        textout_ex(sheet, font, label, x, y + 56, makecol32(235, 235, 235), -1);
        std::snprintf(label, sizeof label, "%dx%d", p->w, p->h);
        textout_ex(sheet, font, label, x, y + 67, makecol32(140, 140, 150), -1);
    }
    int ok = write_png(path, sheet);
    destroy_bitmap(sheet);
    return ok;
}

// ---- a mock game screen --------------------------------------------------------
int preview(DATAFILE* d, std::map<std::string, int>& pal, int W, int H, int numsq, int nplayers, int hand, int psize,
            const std::string& path)
{
    // The three tables run in parallel over type numbers 0 to 17 and must keep the same order and
    // length. The names double as palette keys.
    static const char* types[] = {"none", "wind", "wood", "rock", "fire", "water", "ice", "metal", "ltning",
                                  "anti", "morph", "xenon", "wild", "cross", "skip", "reverse", "schange", "bonus"};
    // the picture each type rests on
    static const int rest[] = {EMPTY,   WIND_0, WOOD_0, ROCK,    FIRE_0,  WATER_0, ICE,    METAL,     LTNING_2,
                               ANTI_0,  MORPH_0, XENON, WILD_0,  CROSS_0, SKIP_0,  REVERSE_0, SCHANGE_0, BONUS};
    static const int points[] = {0, 1, 3, 3, 2, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    // Entry 0 is for squares without an owner and for cards in hand; players use 1 to 6, so
    // nplayers may not exceed 6.
    int playerc[7] = {makecol32(0, 0, 0),       makecol32(30, 237, 51),  makecol32(237, 30, 30),  makecol32(41, 30, 237),
                      makecol32(229, 255, 33), makecol32(30, 237, 223), makecol32(237, 30, 202)};
    BITMAP* scr = create_bitmap_ex(32, W, H);
    BITMAP* bg = pic(d, BACKGROUND);
    stretch_blit(bg, scr, 0, 0, bg->w, bg->h, 0, 0, W, H);
    rectfill(scr, 0, 0, W, 19, makecol32(0, 0, 0));
    textout_centre_ex(scr, font, "Vorna - Player 1 to move", W / 2, 6, makecol32(255, 255, 255), -1);
    int cw = psize + 6;
    for (int cx = 0; cx < numsq; cx++)
        for (int cy = 0; cy < numsq; cy++) {
            // The board is scattered by a fixed formula, so each run gives the same picture.
            // Square (2, 0) gets h = 14, type 14 % 8 = 6 and, with four players, owner 1 + 2 % 4 =
            // 3. Squares with h below 9 or equal to 16 come out empty.
            unsigned h = (unsigned)(cx * 7 + cy * 13 + cx * cy * 3) % 23;
            int t = h < 9 ? 0 : (int)(h % 8);
            int owner = t ? 1 + (int)((cx + cy * 3) % nplayers) : 0;
            int x = 20 + cx * cw, y = 20 + cy * cw;
            square(scr, pic(d, rest[t]), x, y, psize, pal[types[t]], playerc[owner]);
            if (points[t]) textprintf_ex(scr, font, x + 5, y + 5, playerc[owner], -1, "%d", points[t]);
            if (t && (cx + cy) % 5 == 0) textprintf_right_ex(scr, font, x + psize + 1, y + psize - 7, playerc[owner], -1, "x2");
        }
    int B = 20 + numsq * cw;
    // Centres the hands in the space below the board. At 1024 x 768 the board ends at B = 20 + 8 *
    // 46 = 388, and four rows of 46 start at 190 + 388 - 92 = 486.
    int carddrop = (H - B) / 2 + B - (nplayers * cw) / 2;
    for (int i = 1; i <= nplayers; i++) {
        int y = carddrop + (i - 1) * cw;
        textprintf_ex(scr, font, 0, y, playerc[i], -1, "Player%d:", i);
        textprintf_ex(scr, font, 0, y + 12, playerc[i], -1, "$%5i", 17 * i);
        for (int c = 0; c < hand; c++) {
            // Adding 1 after the remainder keeps type 0, the empty square, out of the hands.
            int t = 1 + (i * 5 + c * 3) % 17;
            int x = 90 + c * cw;
            square(scr, pic(d, rest[t]), x, y, psize, pal[types[t]], playerc[0]);
            if (points[t]) textprintf_ex(scr, font, x + 5, y + 5, playerc[0], -1, "%d", points[t]);
        }
    }
    draw_sprite(scr, pic(d, PLAY_ARROW), 90 + hand * cw, carddrop);
    static const char* log[] = {"Player1 places a fire at [2,3].", "Player2 places a wood at [3,3].",
                                "Player3 plays a skip.",          "Player4 places a water at [0,5].",
                                "Player1 places a wind at [4,4].", "Player2 places a rock at [6,1]."};
    for (int i = 0; i < 30; i++)
        textout_ex(scr, font, log[i % 6], W - 188, 24 + i * 12, makecol32(255, 255, 255), -1);
    int ok = write_png(path, scr);
    destroy_bitmap(scr);
    return ok;
}

// Larger views of the square pictures for close inspection: 24 a sheet,
// three times their size.
int zoom_sheets(DATAFILE* d, const std::vector<ArtObject>& objs, std::map<std::string, int>& pal, const std::string& dir)
{
    int ok = 1;
    // A cell is the 46-pixel square at three times its size, 138, plus a gap of 8; each row gets
    // 12 more for the label.
    const int per = 24, cols = 6, cell = 46 * 3 + 8;
    for (int first = 0; first < (int)objs.size(); first += per) {
        BITMAP* sheet = create_bitmap_ex(32, cols * cell, (per / cols) * (cell + 12));
        clear_to_color(sheet, makecol32(24, 24, 30));
        BITMAP* one = create_bitmap_ex(32, 46, 46);
        for (int i = first; i < first + per && i < (int)objs.size(); i++) {
            const ArtObject& e = objs[i];
            // A skipped object leaves its cell blank, so the place on the sheet still follows from
            // the number.
            if (e.shown_on.empty() || e.name == "PLAY_ARROW") continue;
            // The fill covers the whole 46 x 46 bitmap, its outermost line being clipped, so the
            // bitmap can be used again without clearing.
            square(one, pic(d, i), 0, 0, 40, pal[e.shown_on[0]], makecol32(0, 0, 0));
            int x = ((i - first) % cols) * cell, y = ((i - first) / cols) * (cell + 12);
            stretch_blit(one, sheet, 0, 0, 46, 46, x, y, 138, 138);
            textprintf_ex(sheet, font, x, y + 140, makecol32(235, 235, 235), -1, "%d %s", i, e.name.c_str());
        }
        destroy_bitmap(one);
        char name[64];
        std::snprintf(name, sizeof name, "/zoom_%03d.png", first);
        // The result is gathered with &=, so a sheet that fails does not keep the later ones from
        // being written.
        ok &= write_png(dir + name, sheet);
        destroy_bitmap(sheet);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: vorna_artsheet vorna2.dat objects.txt palette.txt outdir\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);
    // Pictures are converted to the colour depth set above while they are loaded, so both settings
    // must come before load_datafile.
    set_color_conversion(COLORCONV_TOTAL);
    make_crc_table();
    DATAFILE* d = load_datafile(argv[1]);
    if (!d) {
        std::fprintf(stderr, "vorna_artsheet: cannot load %s\n", argv[1]);
        return 1;
    }
    std::vector<ArtObject> objs;
    std::map<std::string, ArtColour> cols;
    std::string error;
    if (!read_art_objects(argv[2], objs, error) || !read_art_palette(argv[3], cols, error)) {
        std::fprintf(stderr, "vorna_artsheet: %s\n", error.c_str());
        return 1;
    }
    std::map<std::string, int> pal;
    for (const auto& c : cols) pal[c.first] = makecol32(c.second.r, c.second.g, c.second.b);
    std::string dir = argv[4];
    int ok = contact_sheet(d, objs, pal, dir + "/contact_sheet.png");
    ok &= preview(d, pal, 1024, 768, 8, 4, 5, 40, dir + "/preview_1024.png");
    ok &= preview(d, pal, 640, 480, 8, 6, 6, 22, dir + "/preview_640.png");
    if (argc == 6) ok &= zoom_sheets(d, objs, pal, dir);
    unload_datafile(d);
    return ok ? 0 : 1;
}
