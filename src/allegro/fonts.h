// The fonts compiled into the program.
//
// font_data is a DATAFILE of nine monochrome bitmap fonts in FONT_SETS
// sizes, made at build time from the DejaVu faces listed in
// assets/fonts/fonts.txt.  Call fixup_datafile(font_data) once after
// set_gfx_mode, then draw with the accessors below: they give the font of
// the set in use (font_set), which the screen's layout chooses.
#ifndef VORNA_FONTS_H
#define VORNA_FONTS_H

#include <allegro.h>

#ifdef __cplusplus
extern "C" {
#endif
extern DATAFILE font_data[];
#ifdef __cplusplus
}
#endif

// Object numbers in font_data, with each font's line height (text_height).
#define FONT_ARIAL       0 // 16
#define FONT_BIG         1 // 39
#define FONT_BOLD        2 // 16: status line, labels, names, scores, dialog titles
#define FONT_BOLD_PLUS   3 // 23
#define FONT_LCD         4 // 21
#define FONT_MICRO       5 // 12, characters 32..126
#define FONT_SUPER_MICRO 6 // 12, characters 32..126: the game log
#define FONT_THIN        7 // 16
#define FONT_TINY        8 // 13: dialog body text
#define FONT_COUNT       9

// The sizes the fonts are made in: set i is FONT_SET_NUM[i] / 2 times the
// size of set 0, whose line heights are those above.
#define FONT_SETS 5
extern const int FONT_SET_NUM[FONT_SETS];
// The set the accessors give (0 .. FONT_SETS - 1).
extern int font_set;
// Font f (FONT_ARIAL ...) of set `set`.
#define font_of_set(set, f) ((FONT *)font_data[(set) * FONT_COUNT + (f)].dat)
#define font_in_use(f) font_of_set(font_set, f)

#define font_arial       font_in_use(FONT_ARIAL)
#define font_big         font_in_use(FONT_BIG)
#define font_bold        font_in_use(FONT_BOLD)
#define font_bold_plus   font_in_use(FONT_BOLD_PLUS)
#define font_lcd         font_in_use(FONT_LCD)
#define font_micro       font_in_use(FONT_MICRO)
#define font_super_micro font_in_use(FONT_SUPER_MICRO)
#define font_thin        font_in_use(FONT_THIN)
#define font_tiny        font_in_use(FONT_TINY)

#endif
