// The text and colour layer.
#include <allegro.h>

#include "adime.h"
#include "albgi.h"
#include "fonts.h"
#include "layout.h"
#include "player_look.h"

// Sets up the game's colours and the look of its dialogs, and draws text into the back buffer in a
// BGI-like style. albgi_init must run before the colours are used, and needs the graphics colour
// depth set because makecol packs for it. Text drawing depends on shared globals: the current
// colour, the justification and a pen position. OutTextXY places text and sets the pen, and
// OutText carries on from there.
int DarkGray, LightGray, Green, Brown, Red, Blue, Cyan, White, Yellow, LightCyan, Magenta,
    LightBlue, LightMagenta, BluishPurple, LightRed, Purple, GhostGreen, LightGreen, Black;

int pcolors[NUM_PTYP];
int playerc[MAX_PLAYERS + 1];

int global_color = 0;
int global_fscolor = 0;
int global_textjustify = 0;
int global_vtextjustify = 0;
int pen_x = 0, pen_y = 0;

// Splits a packed colour back into components, which also depends on the current colour depth.
static void set_rgb(RGB* rgb, int c)
{
    rgb->r = (unsigned char)getr(c);
    rgb->g = (unsigned char)getg(c);
    rgb->b = (unsigned char)getb(c);
    rgb->filler = 0;
}

void albgi_init()
{
    DarkGray = makecol(64, 64, 64);
    LightGray = makecol(160, 160, 160);
    Green = makecol(30, 175, 22);
    Brown = makecol(163, 100, 22);
    Red = makecol(175, 25, 22);
    Blue = makecol(22, 58, 175);
    Cyan = makecol(22, 165, 175);
    White = makecol(255, 255, 255);
    Yellow = makecol(229, 255, 33);
    LightCyan = makecol(30, 237, 223);
    Magenta = makecol(175, 22, 150);
    LightBlue = makecol(41, 30, 237);
    LightMagenta = makecol(237, 30, 202);
    BluishPurple = makecol(104, 17, 219);
    LightRed = makecol(237, 30, 30);
    Purple = makecol(163, 35, 255);
    GhostGreen = makecol(190, 211, 158);
    LightGreen = makecol(30, 237, 51);
    Black = makecol(0, 0, 0);

    // Copies the values just computed, so it must stay after the makecol calls. The order fixes
    // which index gets which colour.
    const int by_type[NUM_PTYP] = {
        DarkGray,  LightGray, Green,     Brown,   Red,          Blue,
        Cyan,      White,     Yellow,    LightCyan, Magenta,    LightBlue,
        LightMagenta, BluishPurple, LightRed, Purple, GhostGreen, LightGreen};
    for (int t = 0; t < NUM_PTYP; t++) pcolors[t] = by_type[t];

    for (int p = 0; p <= MAX_PLAYERS; p++)
        playerc[p] = makecol(player_rgb[p].r, player_rgb[p].g, player_rgb[p].b);

    set_rgb(&adime_shadow_rgb, Blue);
    set_rgb(&adime_light_highlight_rgb, LightBlue);
    set_rgb(&adime_edit_field_rgb, GhostGreen);
    set_rgb(&adime_background_rgb, BluishPurple);
    set_rgb(&adime_button_rgb, BluishPurple);
    set_rgb(&adime_title_background_rgb, Purple);
    dialog_looks();
}

// Copies the layout's scale and the fonts as they are now, so it has to be called again when
// either changes.
void dialog_looks()
{
    // The fonts and sizes of the window's layout.
    adime_scale2 = frame_layout().ui2;
    adime_font = font_tiny;
    adime_title_font = font_bold;
    adime_button_font = font_bold;
}

// Horizontally, 0 starts the text at the anchor, 1 centres it and 2 ends it there. Any other value
// makes the text calls draw nothing and leave the pen alone.
void SetTextJustify(int h, int v)
{
    global_textjustify = h;
    global_vtextjustify = v;
}

// With a font height of 18, vjust 0 keeps y, 1 moves the top up 8 pixels and 2 moves it up 16.
int outtext_top(int y, int font_h, int vjust)
{
    return y - ((font_h - 2) * vjust) / 2;
}

// Draws s with the current colour and horizontal justification, its top at
// ty and its anchor at x. Returns the text's length in pixels, or -1 when
// the justification draws nothing.
static int draw_justified(int x, int ty, const char* s)
{
    FONT* f = font_bold;
    // Measured even when there is no buffer, so the pen moves the same way whether or not anything
    // is drawn.
    int len = text_length(f, s);
    switch (global_textjustify) {
    case 0:
        if (buffer) textout_ex(buffer, f, s, x, ty, global_color, -1);
        return len;
    case 1:
        if (buffer) textout_centre_ex(buffer, f, s, x, ty, global_color, -1);
        return len;
    case 2:
        if (buffer) textout_right_ex(buffer, f, s, x, ty, global_color, -1);
        return len;
    default:
        return -1;
    }
}

void OutTextXY(int x, int y, const char* s)
{
    if (!s) s = "";
    int len = draw_justified(x, outtext_top(y, text_height(font_bold), global_vtextjustify), s);
    if (len < 0) return;
    if (global_textjustify == 0)
        pen_x = x + len;
    else if (global_textjustify == 1)
        pen_x = x;
    else
        pen_x = x - len;
    // Keeps the caller's y rather than the shifted top, since OutText applies the vertical
    // justification itself.
    pen_y = y;
}

void OutText(const char* s)
{
    if (!s) s = "";
    int ty = pen_y - (text_height(font_bold) * global_vtextjustify) / 4;
    int len = draw_justified(pen_x, ty, s);
    if (len < 0) return;
    // Left-justified text moves the pen right and right-justified text moves it left, so the next
    // piece joins on. Centred text leaves it in place.
    if (global_textjustify == 0)
        pen_x += len;
    else if (global_textjustify == 2)
        pen_x -= len;
}
