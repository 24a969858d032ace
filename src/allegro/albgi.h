// The text and colour layer: named colours, the colour tables of card types
// and players, and text drawing in the manner of the old BGI calls.
#ifndef ALBGI_H
#define ALBGI_H

#include "screen.h"
#include "vorna.h"

// The named colours, valid for the current colour depth after albgi_init.
extern int DarkGray, LightGray, Green, Brown, Red, Blue, Cyan, White, Yellow, LightCyan,
    Magenta, LightBlue, LightMagenta, BluishPurple, LightRed, Purple, GhostGreen, LightGreen,
    Black;

extern int pcolors[NUM_PTYP];         // square / card background by card type
extern int playerc[MAX_PLAYERS + 1];  // by player number, 0 = nobody (black)

extern int global_color;         // text colour; also the outline colour
extern int global_fscolor;       // fill colour
extern int global_textjustify;   // 0 left, 1 centre, 2 right; anything else draws nothing
extern int global_vtextjustify;  // 0 top, 1 middle, 2 bottom
extern int pen_x, pen_y;         // where OutText continues

// Makes the colours and tables, and gives the dialogs their looks.
void albgi_init();
// Gives the dialogs the fonts and sizes of the window's layout; run as each
// dialog opens.
void dialog_looks();
void SetTextJustify(int h, int v);
// Draws s into the back buffer with font_bold in global_color.
void OutTextXY(int x, int y, const char* s);
// Draws s at the pen.
void OutText(const char* s);

// The top of text drawn by OutTextXY at y, for a font of height font_h.
int outtext_top(int y, int font_h, int vjust);

#endif
