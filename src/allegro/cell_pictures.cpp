// Squares and cards as drawn, kept for the looks seen lately: see
// cell_pictures.h.
#include <allegro.h>
#include <string.h>

#include <vector>

#include "cell_pictures.h"

namespace {

// At most this many bytes of cell pictures; the longest unused go first.
// At 1920x1080 that is some four hundred looks, at 3840x2160 a hundred.
const long BUDGET = 48L * 1024 * 1024;

// Each entry owns its bitmap: make_room and drop_cell_pictures destroy it when the entry goes. The
// size is stored so that exactly what was added to bytes_kept is taken off again.
struct kept {
    cell_look look;
    BITMAP* b;
    long bytes;
    unsigned used;  // when it was last asked for
};

std::vector<kept> cells;
long bytes_kept = 0;
unsigned clock_now = 0;

// Compares field by field, pictures and fonts by address only. A field added to cell_look must be
// compared here too, or two different looks would share one picture.
int same(const cell_look& a, const cell_look& b)
{
    return a.pic == b.pic && a.label_font == b.label_font && a.w == b.w && a.h == b.h &&
           a.pic_w == b.pic_w && a.pic_h == b.pic_h && a.depth == b.depth && a.fill == b.fill &&
           a.colour == b.colour && a.owner == b.owner && a.multiplier == b.multiplier &&
           a.points == b.points && a.outline == b.outline &&
           a.high_contrast == b.high_contrast;
}

long bytes_of(const cell_look& l)
{
    // Depths round up to whole bytes: 15 bits take 2, so a 100 x 100 cell counts as 20000 bytes.
    return (long)l.w * l.h * ((l.depth + 7) / 8);
}

// Makes room for `need` more bytes.
void make_room(long need)
{
    while (!cells.empty() && bytes_kept + need > BUDGET) {
        size_t oldest = 0;
        // Ages are unsigned differences from clock_now, so the order survives the counter
        // wrapping: at clock 5, an entry used at 4294967290 has age 11 and is still older than one
        // used at 3.
        for (size_t i = 1; i < cells.size(); i++)
            if (clock_now - cells[i].used > clock_now - cells[oldest].used) oldest = i;
        destroy_bitmap(cells[oldest].b);
        bytes_kept -= cells[oldest].bytes;
        // The last entry fills the gap, so the order of cells says nothing about age.
        cells[oldest] = cells.back();
        cells.pop_back();
    }
}

struct change_box {
    const BITMAP* a;
    const BITMAP* b;
    int x, y, w, h;
};
std::vector<change_box> boxes;

void find_change_box(const BITMAP* a, const BITMAP* b, change_box& c)
{
    BITMAP* pa = (BITMAP*)a;
    BITMAP* pb = (BITMAP*)b;
    c.x = c.y = c.w = c.h = 0;
    if (pa->w != pb->w || pa->h != pb->h || bitmap_color_depth(pa) != bitmap_color_depth(pb)) {
        c.w = pa->w > pb->w ? pa->w : pb->w;
        c.h = pa->h > pb->h ? pa->h : pb->h;
        return;
    }
    if (pa == pb) return;
    int x0 = pa->w, y0 = pa->h, x1 = -1, y1 = -1;
    size_t row = (size_t)pa->w * ((bitmap_color_depth(pa) + 7) / 8);
    for (int y = 0; y < pa->h; y++) {
        // Equal rows are passed over whole; the slower pixel by pixel search runs just in rows
        // whose bytes differ.
        if (memcmp(pa->line[y], pb->line[y], row) == 0) continue;
        for (int x = 0; x < pa->w; x++)
            if (getpixel(pa, x, y) != getpixel(pb, x, y)) {
                if (x < x0) x0 = x;
                if (x > x1) x1 = x;
            }
        if (y < y0) y0 = y;
        y1 = y;
    }
    if (x1 < 0) return;
    c.x = x0;
    c.y = y0;
    c.w = x1 - x0 + 1;
    // Both ends are inclusive, hence the 1: rows 3 to 7 give y 3 and h 5.
    c.h = y1 - y0 + 1;
}

}  // namespace

void picture_change_box(const BITMAP* a, const BITMAP* b, int& x, int& y, int& w, int& h)
{
    const change_box* found = nullptr;
    for (const change_box& c : boxes)
        if (c.a == a && c.b == b) found = &c;
    if (!found) {
        // Some hundred steps in all: no need to forget any before the
        // pictures change.
        change_box c = {a, b, 0, 0, 0, 0};
        find_change_box(a, b, c);
        boxes.push_back(c);
        // This pointer holds only until boxes grows again, so the values are copied out at once.
        found = &boxes.back();
    }
    x = found->x;
    y = found->y;
    w = found->w;
    h = found->h;
}

BITMAP* cell_picture(const cell_look& look, void (*draw)(const cell_look& look, BITMAP* into))
{
    if (look.w < 1 || look.h < 1) return nullptr;
    clock_now++;
    for (kept& k : cells)
        if (same(k.look, look)) {
            k.used = clock_now;
            return k.b;
        }
    long need = bytes_of(look);
    // Without this, a look larger than the whole budget would empty the cache and still not fit.
    if (need > BUDGET) return nullptr;
    // This may destroy pictures handed out by earlier calls, which is why a caller must not hold
    // on to one.
    make_room(need);
    BITMAP* b = create_bitmap_ex(look.depth, look.w, look.h);
    if (!b) return nullptr;
    draw(look, b);
    cells.push_back({look, b, need, clock_now});
    bytes_kept += need;
    return b;
}

void drop_cell_pictures()
{
    for (kept& k : cells) destroy_bitmap(k.b);
    cells.clear();
    bytes_kept = 0;
    // Boxes are keyed by bitmap address, and a new picture may get the address of a freed one, so
    // they must go too.
    boxes.clear();
}

int cell_pictures_kept()
{
    return (int)cells.size();
}

long cell_pictures_bytes()
{
    return bytes_kept;
}
