// The compiled-in fonts: order, line heights, character ranges and glyphs
// that can be told apart.  Also writes font_samples.bmp (and .png when
// ImageMagick is around) into the build directory for a look by eye.

#include "fonts.h"
#include "graphics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct FontCase {
    const char *name;
    int index;
    FONT *(*get)();
    int height;
    int last;
};

const FontCase kFonts[] = {
    {"font_arial", FONT_ARIAL, [] { return font_arial; }, 16, 127},
    {"font_big", FONT_BIG, [] { return font_big; }, 39, 127},
    {"font_bold", FONT_BOLD, [] { return font_bold; }, 16, 127},
    {"font_bold_plus", FONT_BOLD_PLUS, [] { return font_bold_plus; }, 23, 127},
    {"font_lcd", FONT_LCD, [] { return font_lcd; }, 21, 127},
    {"font_micro", FONT_MICRO, [] { return font_micro; }, 12, 126},
    {"font_super_micro", FONT_SUPER_MICRO, [] { return font_super_micro; }, 12, 126},
    {"font_thin", FONT_THIN, [] { return font_thin; }, 16, 127},
    {"font_tiny", FONT_TINY, [] { return font_tiny; }, 13, 127},
};

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        fixup_datafile(font_data);
    }
};

// The pixels of one character drawn in colour 1 on 0, as a string of
// '#' and '.' rows, so glyphs can be compared and printed.
std::string glyph_picture(FONT *f, int c)
{
    char s[2] = {(char)c, 0};
    int w = text_length(f, s), h = text_height(f);
    BITMAP *bmp = create_bitmap_ex(8, w, h);
    clear_to_color(bmp, 0);
    textout_ex(bmp, f, s, 0, 0, 1, 0);
    std::string pic;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++)
            pic += getpixel(bmp, x, y) ? '#' : '.';
        pic += '\n';
    }
    destroy_bitmap(bmp);
    return pic;
}

TEST_F(Fonts, DatafileHoldsNineFontsInOrder)
{
    int n = 0;
    while (font_data[n].type != DAT_END)
        n++;
    ASSERT_EQ(n, FONT_COUNT * FONT_SETS);
    for (const FontCase &fc : kFonts) {
        SCOPED_TRACE(fc.name);
        EXPECT_EQ(font_data[fc.index].type, (int)DAT_FONT);
        EXPECT_EQ(fc.get(), (FONT *)font_data[fc.index].dat);
        EXPECT_TRUE(is_mono_font(fc.get()));
    }
}

// Each set is the first at its size: every font's line as many times
// higher, give or take a pixel, with the same characters.
TEST_F(Fonts, LargerSetsAreTheSameFontsLarger)
{
    for (int set = 1; set < FONT_SETS; set++)
        for (int f = 0; f < FONT_COUNT; f++) {
            FONT *small = font_of_set(0, f), *large = font_of_set(set, f);
            EXPECT_NEAR(text_height(large), text_height(small) * FONT_SET_NUM[set] / 2, 1)
                << "font " << f << " set " << set;
            EXPECT_EQ(get_font_range_end(large, -1), get_font_range_end(small, -1));
            EXPECT_GT(text_length(large, "Vorna"), text_length(small, "Vorna"));
        }
}

TEST_F(Fonts, LineHeightsAndCharacterRanges)
{
    for (const FontCase &fc : kFonts) {
        SCOPED_TRACE(fc.name);
        FONT *f = fc.get();
        EXPECT_EQ(text_height(f), fc.height);
        EXPECT_EQ(get_font_ranges(f), 1);
        EXPECT_EQ(get_font_range_begin(f, -1), 32);
        EXPECT_EQ(get_font_range_end(f, -1), fc.last);
    }
}

TEST_F(Fonts, EveryCharacterHasAGlyphAndPrintableOnesShowInk)
{
    for (const FontCase &fc : kFonts) {
        SCOPED_TRACE(fc.name);
        FONT *f = fc.get();
        for (int c = 32; c <= fc.last; c++) {
            char s[2] = {(char)c, 0};
            EXPECT_GT(text_length(f, s), 0) << "character " << c;
            std::string pic = glyph_picture(f, c);
            bool ink = pic.find('#') != std::string::npos;
            EXPECT_EQ(ink, c != ' ') << "character " << c << "\n" << pic;
        }
        if (fc.index == FONT_LCD) { // a monospaced face
            EXPECT_EQ(text_length(f, "W"), text_length(f, "i"));
        } else {
            EXPECT_GT(text_length(f, "W"), text_length(f, "i"));
            EXPECT_GT(text_length(f, "W"), text_length(f, "."));
        }
        EXPECT_EQ(text_length(f, "Wi."),
                  text_length(f, "W") + text_length(f, "i") + text_length(f, "."));
    }
}

// Allegro fonts have no kerning: if one glyph had ink in its last column
// and another in its first, the two would run together in a word.
TEST_F(Fonts, LettersNeverTouchTheirNeighbours)
{
    for (const FontCase &fc : kFonts) {
        SCOPED_TRACE(fc.name);
        int inked_right = 0, inked_left = 0;
        for (int c = 33; c <= fc.last; c++) {
            std::string pic = glyph_picture(fc.get(), c);
            size_t w = pic.find('\n');
            bool left = false, right = false;
            for (size_t row = 0; row < pic.size(); row += w + 1) {
                left |= pic[row] == '#';
                right |= pic[row + w - 1] == '#';
            }
            if (left && !inked_left)
                inked_left = c;
            if (right && !inked_right)
                inked_right = c;
        }
        EXPECT_TRUE(!inked_left || !inked_right)
            << "'" << (char)inked_right << "' runs into '" << (char)inked_left << "'";
    }
}

// At twelve pixels a face can lose the difference between l, I, 1 and |,
// or O and 0; no two printable characters may come out the same.
TEST_F(Fonts, PrintableGlyphsAreAllDifferent)
{
    for (const FontCase &fc : kFonts) {
        SCOPED_TRACE(fc.name);
        std::vector<std::string> pics;
        for (int c = 33; c <= 126; c++)
            pics.push_back(glyph_picture(fc.get(), c));
        for (size_t a = 0; a < pics.size(); a++)
            for (size_t b = a + 1; b < pics.size(); b++)
                EXPECT_NE(pics[a], pics[b]) << "'" << (char)(33 + a) << "' and '" << (char)(33 + b)
                                            << "' look the same:\n" << pics[a];
    }
}

// The log column is 190 pixels wide at the screen's right edge at 640x480,
// as many times wider as the fonts are larger in larger windows; log lines
// of some 44 characters must fit it whole in every set, with a few pixels to
// spare, and letters must not be squeezed below the face's own shapes.
TEST_F(Fonts, LogLinesFitTheLogColumn)
{
    const char *lines[] = {"Fat Marmot places a antimatter at [3,0].",
                           "Master Ree places a wild (water) at [10,11].",
                           "Brannock changes the season to winter."};
    for (const char *line : lines)
        for (int set = 0; set < FONT_SETS; set++)
            EXPECT_LE(text_length(font_of_set(set, FONT_SUPER_MICRO), line), (190 - 4) * FONT_SET_NUM[set] / 2)
                << line << " in set " << set;
    // Still a proportional font with real word spaces: not crushed.
    EXPECT_GE(text_length(font_super_micro, " "), 3);
    EXPECT_GE(text_length(font_super_micro, "m"), 7);
}

// The game draws white text with no background on coloured squares: only
// the ink pixels change, at every colour depth.
TEST_F(Fonts, DrawsOnlyInkInTheTextColourAtEveryDepth)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        BITMAP *bmp = create_bitmap_ex(depth, 60, 20);
        ASSERT_NE(bmp, nullptr);
        int bg = makecol_depth(depth, 22, 58, 175), white = makecol_depth(depth, 255, 255, 255);
        clear_to_color(bmp, bg);
        textout_ex(bmp, font_bold, "x2", 2, 2, white, -1);
        int ink = 0, other = 0;
        for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++) {
                int p = getpixel(bmp, x, y);
                if (p == white)
                    ink++;
                else if (p != bg)
                    other++;
            }
        EXPECT_GT(ink, 10);
        EXPECT_EQ(other, 0);
        destroy_bitmap(bmp);
    }
}

// A sample sheet of every font for a look by eye, the game log font as the
// game shows it: white on a dark background, cut at the screen's edge.
TEST_F(Fonts, WritesSampleSheet)
{
    const char *names[] = {"arial", "big", "bold", "bold_plus", "lcd",
                           "micro", "super_micro", "thin", "tiny"};
    BITMAP *bmp = create_bitmap_ex(32, 1000, 560);
    ASSERT_NE(bmp, nullptr);
    clear_to_color(bmp, makecol(255, 255, 255));
    int black = makecol(0, 0, 0), y = 4;
    for (const FontCase &fc : kFonts) {
        FONT *f = fc.get();
        std::string all;
        for (int c = 32; c <= fc.last; c++)
            all += (char)c;
        textprintf_ex(bmp, font, 4, y, makecol(160, 0, 0), -1, "%s %d", names[fc.index],
                      text_height(f));
        y += 10;
        textout_ex(bmp, f, all.substr(0, 48).c_str(), 4, y, black, makecol(230, 230, 200));
        y += text_height(f);
        textout_ex(bmp, f, all.substr(48).c_str(), 4, y, black, makecol(200, 230, 230));
        y += text_height(f) + 4;
    }
    // The log: 190 pixels wide at the right edge, lines 12 pixels apart.
    const char *log[] = {"Fat Marmot places a antimatter at [3,0].",
                         "Master Ree places a wild (water) at [10,11].",
                         "Brannock changes the season to winter.",
                         "Ann: water puts out fire (+2)", "Lightning strikes! Score x2",
                         "Bob skips; order reversed.", "illicit 1l|I O0o {[()]} @#$%&* rn m"};
    int logx = 1000 - 190;
    rectfill(bmp, logx - 10, 4, 999, 4 + 12 * 8, makecol(40, 30, 60));
    for (int i = 0; i < 7; i++)
        textout_ex(bmp, font_super_micro, log[i], logx, 10 + 12 * i, makecol(255, 255, 255), -1);
    rectfill(bmp, logx - 10, 110, 999, 110 + 12 * 8, makecol(22, 58, 175));
    for (int i = 0; i < 7; i++)
        textout_ex(bmp, font_micro, log[i], logx, 116 + 12 * i, makecol(255, 255, 255), -1);
    // Square labels on 40x40 squares.
    const char *labels[] = {"3", "x2", "17", "-5"};
    for (int i = 0; i < 4; i++) {
        rectfill(bmp, 780 + 50 * i, 220, 819 + 50 * i, 259, makecol(175, 25, 22));
        textout_centre_ex(bmp, font_bold, labels[i], 800 + 50 * i, 232, makecol(255, 255, 255), -1);
    }
    std::string bmpname = std::string(VORNA_BINARY_DIR) + "/font_samples.bmp";
    EXPECT_EQ(save_bitmap(bmpname.c_str(), bmp, nullptr), 0);
    destroy_bitmap(bmp);
    std::string cmd = "command -v convert >/dev/null 2>&1 && convert '" + bmpname + "' '" +
                      std::string(VORNA_BINARY_DIR) + "/font_samples.png'";
    (void)std::system(cmd.c_str());
}

} // namespace
