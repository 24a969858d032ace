// Squares and cards drawn once for each look and kept; and where two
// pictures differ, which is all an animation step between them redraws.
#include <gtest/gtest.h>

#include "cell_pictures.h"
#include "draw_fixture.h"

namespace {

// Checks a cache of rendered cells keyed on the fields of a cell_look, and the box that bounds the
// differences between two bitmaps. The cache calls back into the drawing function when it has no
// picture for a look, so this counter tells a kept picture (count unchanged) from a fresh one
// (count up by one). The fixture empties the cache and zeroes the counter before each test, so
// pictures left by one test cannot hide a drawing in the next.
int drawings = 0;

// A cell of the look's fill with a dot of its owner's colour.
void draw_look(const cell_look& l, BITMAP* into)
{
    drawings++;
    clear_to_color(into, l.fill);
    putpixel(into, 1, 1, l.colour);
}

cell_look look_of(int w, int h)
{
    // Zeroed first so that the fields not set here, such as owner, points and outline, are equal
    // in any two looks of the same size. Without that a repeated look might not be found again.
    cell_look l = {};
    l.w = w;
    l.h = h;
    l.pic_w = w - 7;
    l.pic_h = h - 7;
    l.depth = 32;
    l.fill = makecol(10, 20, 30);
    l.colour = makecol(200, 0, 0);
    l.multiplier = 1;
    return l;
}

struct CellPictures : ::testing::Test {
    void SetUp() override
    {
        init_headless();
        drop_cell_pictures();
        drawings = 0;
    }
    void TearDown() override { drop_cell_pictures(); }
};

TEST_F(CellPictures, EachLookIsDrawnOnceAndAnyChangeOfItDrawsAnother)
{
    cell_look base = look_of(40, 30);
    BITMAP* first = cell_picture(base, draw_look);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getpixel(first, 0, 0), base.fill);
    EXPECT_EQ(getpixel(first, 1, 1), base.colour);
    EXPECT_EQ(cell_picture(base, draw_look), first);
    EXPECT_EQ(drawings, 1) << "the same look again is not drawn again";

    // Only the addresses of these two count: they stand for another picture and another font, and
    // draw_look reads neither field.
    BITMAP pic_a = {}, pic_b = {};
    FONT* other_font = (FONT*)&pic_b;
    struct Change {
        const char* what;
        void (*make)(cell_look& l);
    };
    // Static, so that the lambdas below can use them without a capture; a lambda with a capture
    // would not convert to the plain function pointer in Change.
    static BITMAP* pa = &pic_a;
    static FONT* of = other_font;
    const Change changes[] = {
        {"picture", [](cell_look& l) { l.pic = pa; }},
        {"label font", [](cell_look& l) { l.label_font = of; }},
        {"cell width", [](cell_look& l) { l.w++; }},
        {"cell height", [](cell_look& l) { l.h++; }},
        {"picture width", [](cell_look& l) { l.pic_w++; }},
        {"picture height", [](cell_look& l) { l.pic_h++; }},
        {"fill", [](cell_look& l) { l.fill = makecol(1, 1, 1); }},
        {"owner's colour", [](cell_look& l) { l.colour = makecol(0, 0, 200); }},
        {"owner", [](cell_look& l) { l.owner = 3; }},
        {"multiplier", [](cell_look& l) { l.multiplier = 2; }},
        {"points", [](cell_look& l) { l.points = 5; }},
        {"outline", [](cell_look& l) { l.outline = 2; }},
        {"high contrast", [](cell_look& l) { l.high_contrast = 1; }},
    };
    for (const Change& c : changes) {
        cell_look l = base;
        c.make(l);
        int before = drawings;
        BITMAP* b = cell_picture(l, draw_look);
        ASSERT_NE(b, nullptr) << c.what;
        EXPECT_EQ(drawings, before + 1) << "a look with another " << c.what << " is drawn";
        EXPECT_NE(b, first) << c.what;
    }
    EXPECT_EQ(cell_picture(base, draw_look), first) << "the first look is still kept";
    drop_cell_pictures();
    EXPECT_EQ(cell_pictures_kept(), 0);
    cell_picture(base, draw_look);
    // With 13 changes the total is 15: one for the base look, 13 for the changes, one after the
    // drop. The lookup of the base look before the drop was a hit and added nothing.
    EXPECT_EQ(drawings, (int)(sizeof changes / sizeof changes[0]) + 2) << "dropped looks are drawn anew";
}

TEST_F(CellPictures, KeepsToItsBudgetForgettingTheLongestUnused)
{
    // Cells of 1000 x 1000 (4 MB each): a dozen fit in the budget.
    const long budget = 48L * 1024 * 1024;
    cell_look l = look_of(1000, 1000);
    l.points = 0;
    ASSERT_NE(cell_picture(l, draw_look), nullptr);
    // The 31 looks would need about 124 MB against a budget of 48 MB, so pictures must be given up
    // on the way. Asking for l again in each round keeps it more recently used than the older
    // numbered looks, which therefore go first.
    for (int i = 1; i <= 30; i++) {
        cell_look m = l;
        m.points = i;
        ASSERT_NE(cell_picture(m, draw_look), nullptr) << i;
        cell_picture(l, draw_look);  // the first stays in use
        EXPECT_LE(cell_pictures_bytes(), budget) << i;
    }
    int before = drawings;
    cell_picture(l, draw_look);
    EXPECT_EQ(drawings, before) << "the look in use all along is kept";
    cell_look m = l;
    m.points = 1;
    cell_picture(m, draw_look);
    EXPECT_EQ(drawings, before + 1) << "an early look long unused is gone";

    // At four bytes a pixel this single cell takes 100,000,000 bytes, while the budget is
    // 50,331,648, so dropping other pictures could not make room for it.
    EXPECT_EQ(cell_picture(look_of(5000, 5000), draw_look), nullptr) << "a cell above the budget";
    EXPECT_EQ(cell_picture(look_of(0, 10), draw_look), nullptr) << "an empty cell";
}

TEST_F(CellPictures, ChangeBoxHoldsEveryPixelThatDiffers)
{
    struct Case {
        const char* what;
        int n;
        int px[3][2];  // pixels of b that differ from a
        int x, y, w, h;
    };
    const Case cases[] = {
        {"the same picture", 0, {}, 0, 0, 0, 0},
        {"one pixel", 1, {{5, 7}}, 5, 7, 1, 1},
        {"two pixels", 2, {{2, 3}, {10, 1}}, 2, 1, 9, 3},
        {"the corners", 2, {{0, 0}, {19, 11}}, 0, 0, 20, 12},
        {"see-through against a colour", 1, {{19, 0}}, 19, 0, 1, 1},
    };
    for (const Case& c : cases) {
        drop_cell_pictures();
        BITMAP* a = create_bitmap(20, 12);
        clear_to_color(a, makecol(50, 60, 70));
        putpixel(a, 19, 0, bitmap_mask_color(a));
        BITMAP* b = create_bitmap(20, 12);
        blit(a, b, 0, 0, 0, 0, 20, 12);
        for (int i = 0; i < c.n; i++) putpixel(b, c.px[i][0], c.px[i][1], makecol(255, 255, 0));
        int x = -1, y = -1, w = -1, h = -1;
        picture_change_box(a, b, x, y, w, h);
        // Without a difference only the area has to be 0; x and y are left open. Otherwise the box
        // is inclusive of both ends: pixels at x 2 and 10 give a width of 10 - 2 + 1 = 9.
        if (c.w == 0) {
            EXPECT_EQ(w * h, 0) << c.what;
        } else {
            EXPECT_EQ(x, c.x) << c.what;
            EXPECT_EQ(y, c.y) << c.what;
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
    BITMAP* small = create_bitmap(8, 8);
    BITMAP* large = create_bitmap(16, 10);
    clear_to_color(small, 0);
    clear_to_color(large, 0);
    int x, y, w, h;
    picture_change_box(small, large, x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 16) << "pictures of two sizes differ everywhere";
    EXPECT_EQ(h, 10);
    destroy_bitmap(small);
    destroy_bitmap(large);
}

}  // namespace
