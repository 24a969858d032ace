// The text and colour layer: colours, justification, the pen, and the looks
// it gives the dialogs.
#include <gtest/gtest.h>

#include "player_look.h"

#include "adime.h"
#include "draw_fixture.h"

namespace {

// Each test draws through the text layer into buffer, draws what it expects with Allegro's own
// calls into want, and compares the two. The fixture sets the colour and the pen by hand because
// both are globals that outlive a test.
struct Text : ::testing::Test {
    FakeScreen fs;
    BITMAP* want = nullptr;
    void SetUp() override
    {
        want = create_bitmap(buffer->w, buffer->h);
        // A new bitmap holds undefined pixels, so it needs the background colour before any
        // comparison.
        clear_to_color(want, fs.bg);
        // The reference drawings pass Yellow themselves; the text layer takes its colour from this
        // global, so the two must agree.
        global_color = Yellow;
        // A position no test expects, so a call that fails to set the pen shows up.
        pen_x = pen_y = -999;
    }
    void TearDown() override
    {
        destroy_bitmap(want);
        // Justification stays set between calls; without this a right-justified test would shift
        // the text of the next one.
        SetTextJustify(0, 0);
    }
    // Compares the whole surface, so a stray pixel far from the text fails as surely as a missing
    // one.
    bool buffer_is_want()
    {
        for (int y = 0; y < buffer->h; y++)
            for (int x = 0; x < buffer->w; x++)
                if (getpixel(buffer, x, y) != getpixel(want, x, y)) return false;
        return true;
    }
};

TEST_F(Text, JustificationPlacesTheTextAndThePen)
{
    const char* s = "Vorna 42";
    const int x = 300, y = 200, len = text_length(font_bold, s);
    // The offsets of 7 and 14 in the table hold for this font height, so another height stops the
    // test here.
    ASSERT_EQ(text_height(font_bold), 16);
    struct Case {
        int h, v;
        // With y = 200 the tops are 200, 193 and 186 for v = 0, 1 and 2.
        int left;    // where the text's left end goes
        int top;     // where its top goes
        // Left-justified text leaves the pen at its right end, centred text at x, and
        // right-justified text at its left end.
        int pen_x;   // the pen afterwards
    } cases[] = {
        {0, 0, x, y, x + len},
        {0, 1, x, y - 7, x + len},
        {1, 1, x - len / 2, y - 7, x},
        {2, 2, x - len, y - 14, x - len},  // right end at x, top at y - 14
        {1, 0, x - len / 2, y, x},
        {2, 0, x - len, y, x - len},
    };
    for (const Case& c : cases) {
        clear_to_color(buffer, fs.bg);
        clear_to_color(want, fs.bg);
        textout_ex(want, font_bold, s, c.left, c.top, Yellow, -1);
        SetTextJustify(c.h, c.v);
        OutTextXY(x, y, s);
        EXPECT_TRUE(buffer_is_want()) << "justification " << c.h << "," << c.v;
        EXPECT_EQ(pen_x, c.pen_x) << "justification " << c.h << "," << c.v;
        EXPECT_EQ(pen_y, y) << "the pen keeps the y given";
    }
}

TEST_F(Text, EmptyTextLeavesThePenAtX)
{
    SetTextJustify(0, 0);
    OutTextXY(123, 45, "");
    EXPECT_EQ(pen_x, 123);
    EXPECT_EQ(pen_y, 45);
    EXPECT_TRUE(buffer_is_want());
}

TEST_F(Text, UnknownJustificationDrawsNothingAndLeavesThePen)
{
    // One value above and one below the valid 0 to 2.
    for (int h : {3, -1}) {
        pen_x = 11;
        pen_y = 22;
        SetTextJustify(h, 0);
        OutTextXY(300, 200, "nothing to see");
        OutText("nor here");
        EXPECT_EQ(pen_x, 11);
        EXPECT_EQ(pen_y, 22);
        EXPECT_TRUE(buffer_is_want());
    }
}

TEST_F(Text, OutTextGoesOnFromThePen)
{
    SetTextJustify(0, 0);
    // The trailing space counts in the pen's advance, so the two pieces must match the same text
    // drawn in one go.
    OutTextXY(50, 60, "Score ");
    OutText("$ 12");
    textout_ex(want, font_bold, "Score $ 12", 50, 60, Yellow, -1);
    EXPECT_TRUE(buffer_is_want());
    EXPECT_EQ(pen_x, 50 + text_length(font_bold, "Score $ 12"));
    EXPECT_EQ(pen_y, 60);

    // Right-justified it moves back; its own vertical offset is height * v / 4.
    clear_to_color(buffer, fs.bg);
    clear_to_color(want, fs.bg);
    pen_x = 400;
    pen_y = 100;
    SetTextJustify(2, 2);
    OutText("abc");
    // Height 16 and v = 2 give 16 * 2 / 4 = 8, so the top is at 92; OutTextXY would move it up 14.
    textout_right_ex(want, font_bold, "abc", 400, 100 - 8, Yellow, -1);
    EXPECT_TRUE(buffer_is_want());
    EXPECT_EQ(pen_x, 400 - text_length(font_bold, "abc"));
    EXPECT_EQ(pen_y, 100);
}

TEST(Colours, NamedColoursAndTables)
{
    init_headless();
    struct Named {
        // The colours are reached by address and makecol is called in the loop, after
        // init_headless, because packed values depend on the pixel format.
        int* c;
        int r, g, b;
    } named[] = {
        {&DarkGray, 64, 64, 64},      {&LightGray, 160, 160, 160}, {&Green, 30, 175, 22},
        {&Brown, 163, 100, 22},       {&Red, 175, 25, 22},         {&Blue, 22, 58, 175},
        {&Cyan, 22, 165, 175},        {&White, 255, 255, 255},     {&Yellow, 229, 255, 33},
        {&LightCyan, 30, 237, 223},   {&Magenta, 175, 22, 150},    {&LightBlue, 41, 30, 237},
        {&LightMagenta, 237, 30, 202}, {&BluishPurple, 104, 17, 219}, {&LightRed, 237, 30, 30},
        {&Purple, 163, 35, 255},      {&GhostGreen, 190, 211, 158}, {&LightGreen, 30, 237, 51},
        {&Black, 0, 0, 0},
    };
    for (const Named& n : named) EXPECT_EQ(*n.c, makecol(n.r, n.g, n.b));

    // Indexed by piece type, so the order matters. A larger NUM_PTYP would leave null pointers at
    // the end, which the loop would dereference.
    const int* by_type[NUM_PTYP] = {&DarkGray, &LightGray, &Green, &Brown, &Red, &Blue,
                                    &Cyan, &White, &Yellow, &LightCyan, &Magenta, &LightBlue,
                                    &LightMagenta, &BluishPurple, &LightRed, &Purple,
                                    &GhostGreen, &LightGreen};
    for (int t = 0; t < NUM_PTYP; t++) EXPECT_EQ(pcolors[t], *by_type[t]) << piecestr[t];
    // The players' colours are their own (player_look.h), nobody black.
    for (int p = 0; p <= MAX_PLAYERS; p++)
        EXPECT_EQ(playerc[p], makecol(player_rgb[p].r, player_rgb[p].g, player_rgb[p].b)) << p;
    EXPECT_EQ(playerc[0], Black);
}

TEST(Colours, DialogLooks)
{
    init_headless();
    struct Look {
        // These looks are separate red, green and blue parts, not packed colours, so each part is
        // compared by itself. The numbers repeat named colours: the shadow is Blue, for example,
        // and the edit field GhostGreen.
        const RGB* rgb;
        int r, g, b;
    } looks[] = {
        {&adime_shadow_rgb, 22, 58, 175},          {&adime_light_highlight_rgb, 41, 30, 237},
        {&adime_edit_field_rgb, 190, 211, 158},    {&adime_background_rgb, 104, 17, 219},
        {&adime_button_rgb, 104, 17, 219},         {&adime_title_background_rgb, 163, 35, 255},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(l.rgb->r, l.r);
        EXPECT_EQ(l.rgb->g, l.g);
        EXPECT_EQ(l.rgb->b, l.b);
    }
    // Compares pointers: the dialogs must use the very same font objects, not just similar ones.
    EXPECT_EQ(adime_font, font_tiny);
    EXPECT_EQ(adime_title_font, font_bold);
    EXPECT_EQ(adime_button_font, font_bold);
}

}  // namespace
