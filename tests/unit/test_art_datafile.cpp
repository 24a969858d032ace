// The image datafile as the game loads it: 113 bitmaps in a fixed order,
// square pictures with transparent pixels, and animations whose every step
// shows something new.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screen.h"
#include "vorna2dat.h"

namespace {

const char* dat_path() { return VORNA_GAME_DIR "/vorna2.dat"; }

int is_square_picture(int i) { return i != PLAY_ARROW && i != BACKGROUND; }

// Loads the datafile with pictures converted to the given depth, as the
// game does on a screen of that depth (no screen is needed for it).
DATAFILE* load_at(int depth)
{
    set_color_depth(depth);
    set_color_conversion(COLORCONV_TOTAL);
    return load_datafile(dat_path());
}

int mask_pixels(BITMAP* b)
{
    int mask = bitmap_mask_color(b), n = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == mask) n++;
    return n;
}

int differing_pixels(BITMAP* a, BITMAP* b)
{
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) n++;
    return n;
}

class ArtDatafile : public ::testing::Test {
protected:
    static DATAFILE* dat;

    static void SetUpTestSuite()
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        dat = load_at(32);
    }
    static void TearDownTestSuite()
    {
        if (dat) unload_datafile(dat);
        dat = nullptr;
    }
    void SetUp() override { ASSERT_NE(dat, nullptr) << "cannot load " << dat_path(); }
    BITMAP* pic(int i) { return (BITMAP*)dat[i].dat; }
};

DATAFILE* ArtDatafile::dat = nullptr;

TEST_F(ArtDatafile, HoldsExactly113BitmapsInListOrder)
{
    int n = 0;
    while (dat[n].type != DAT_END) n++;
    ASSERT_EQ(n, VORNA2DAT_COUNT);
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(dat[i].type, DAT_BITMAP) << "object " << i;
        // every object's name starts with its number, so a sorted or
        // shuffled file shows up here
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "O%03d_", i);
        const char* name = get_datafile_property(&dat[i], DAT_NAME);
        EXPECT_EQ(std::strncmp(name, prefix, 5), 0) << "object " << i << " is named " << name;
    }
}

TEST_F(ArtDatafile, NamesInTheHeaderMatchTheObjects)
{
#define NAMED(n) {n, #n}
    struct {
        int index;
        const char* name;
    } cases[] = {NAMED(ANTI_0),  NAMED(PLAY_ARROW), NAMED(EMPTY),      NAMED(FIRE_DROWN_3), NAMED(ICE_START_2),
                 NAMED(ROCK),    NAMED(BACKGROUND), NAMED(WOOD_0),     NAMED(WATER_SPLASH_0), NAMED(WIND_2),
                 NAMED(XENON),   NAMED(FLASH)};
#undef NAMED
    for (const auto& c : cases) {
        std::string want = std::string(c.name) + "_BMP";
        EXPECT_EQ(want, get_datafile_property(&dat[c.index], DAT_NAME) + 5) << c.name;
    }
}

TEST_F(ArtDatafile, PicturesHaveTheSizesTheLayoutNeeds)
{
    // Drawn six times the 40-pixel squares they were designed on, so that
    // the game filters them down to the size it shows them at.
    BITMAP* first = pic(0);
    EXPECT_EQ(first->w, 240);
    EXPECT_EQ(first->h, 240);
    for (int i = 0; i < VORNA2DAT_COUNT; i++) {
        if (!is_square_picture(i)) continue;
        EXPECT_EQ(pic(i)->w, first->w) << "object " << i;
        EXPECT_EQ(pic(i)->h, first->h) << "object " << i;
    }
    EXPECT_LE(pic(PLAY_ARROW)->w, first->w);
    EXPECT_LE(pic(PLAY_ARROW)->h, first->h + 6);
    EXPECT_GE(pic(BACKGROUND)->w, 640);
    EXPECT_GE(pic(BACKGROUND)->h, 480);
}

TEST_F(ArtDatafile, SquarePicturesAreTransparentAroundSomethingVisible)
{
    for (int i = 0; i < VORNA2DAT_COUNT; i++) {
        if (i == BACKGROUND) {
            EXPECT_EQ(mask_pixels(pic(i)), 0) << "the background has holes";
            continue;
        }
        int total = pic(i)->w * pic(i)->h, masked = mask_pixels(pic(i));
        EXPECT_GT(masked, 0) << "object " << i << " has no transparent pixel";
        EXPECT_GE(total - masked, total / 50) << "object " << i << " is (nearly) blank";
    }
}

// At 16 bits the transparent pixels stay exactly the transparent ones: no
// picture colour turns into the mask colour and no hole fills in.
TEST_F(ArtDatafile, TransparencySurvivesConversionTo16Bits)
{
    DATAFILE* d16 = load_at(16);
    ASSERT_NE(d16, nullptr);
    for (int i = 0; i < VORNA2DAT_COUNT; i++) {
        BITMAP* b = (BITMAP*)d16[i].dat;
        EXPECT_EQ(bitmap_color_depth(b), 16);
        EXPECT_EQ(mask_pixels(b), mask_pixels(pic(i))) << "object " << i;
    }
    unload_datafile(d16);
    set_color_depth(32);
}

// The pictures of every animation, each followed by the first picture of
// what comes after it (its own first step for a loop).
struct Anim {
    const char* name;
    std::vector<int> steps;
};

const Anim anims[] = {
    {"wind loop", {105, 106, 107, 106, 105}},
    {"wood loop", {82, 83, 82}},
    {"fire loop", {13, 14, 15, 13}},
    {"water loop", {96, 97, 96}},
    {"lightning loop", {32, 33, 34, 35, 36, 35, 34, 33, 32}},
    {"antimatter loop", {0, 1, 2, 3, 0}},
    {"morph loop", {46, 47, 48, 49, 50, 49, 48, 47, 46}},
    {"wild loop", {101, 102, 103, 104, 103, 102, 101}},
    {"cross loop", {7, 8, 9, 10, 11, 12, 7}},
    {"skip loop", {78, 79, 80, 79, 78}},
    {"reverse loop", {51, 52, 53, 54, 55, 56, 51}},
    {"season change loop", {70, 71, 72, 73, 74, 75, 76, 77, 70}},
    {"wind appearing", {108, 109, 107, 105}},
    {"wood appearing", {93, 94, 95, 82}},
    {"rock appearing", {67, 68, 69, 57}},
    {"fire appearing", {19, 20, 21, 13}},
    {"water appearing", {100, 99, 98, 96}},
    {"ice appearing", {26, 27, 28, 22}},
    {"metal appearing", {39, 40, 41, 42, 38}},
    {"lightning striking", {31, 32, 33, 34, 35, 36, 37, 5}},
    {"antimatter acting", {0, 1, 2, 3, 0, 1, 2, 3, 5}},
    {"morph acting", {46, 47, 48, 49, 50, 5}},
    {"xenon appearing", {111, 110}},
    {"fire drowning", {16, 17, 18, 19, 5}},
    {"ice melting", {28, 29, 30, 96}},
    {"water freezing", {30, 29, 28, 22}},
    {"rock cracking", {57, 58, 59, 60, 5}},
    {"rock freezing", {61, 62, 63, 64, 65, 66, 5}},
    {"wood frosting", {88, 89, 90, 91, 92, 5}},
    {"wood burning", {84, 85, 86, 87, 13}},
    {"wind dying", {107, 109, 107, 109, 108, 5}},
    {"wood growing out of water", {98, 99, 100, 93}},
    {"ice cracking", {23, 24, 25, 5}},
    {"metal rusting", {43, 44, 45, 5}},
    {"electric flash on water", {112, 96}},
    {"electric flash on wind", {112, 105}},
    {"electric flash on metal", {112, 38}},
    {"water exploding", {98, 99, 100, 5}},
};

TEST_F(ArtDatafile, EveryAnimationStepShowsANewPicture)
{
    for (const Anim& a : anims) {
        for (size_t s = 0; s + 1 < a.steps.size(); s++) {
            int from = a.steps[s], to = a.steps[s + 1];
            ASSERT_TRUE(from >= 0 && from < VORNA2DAT_COUNT && to >= 0 && to < VORNA2DAT_COUNT);
            // a change of at least a few percent of the square, not a stray pixel
            EXPECT_GE(differing_pixels(pic(from), pic(to)), 40)
                << a.name << ": step " << s << " (" << from << " to " << to << ")";
        }
    }
}

} // namespace
