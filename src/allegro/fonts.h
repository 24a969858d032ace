// The fonts compiled into the program.
//
// font_data is a DATAFILE of nine monochrome bitmap fonts, made at build
// time from the DejaVu faces listed in assets/fonts/fonts.txt.  Call
// fixup_datafile(font_data) once after set_gfx_mode, then draw with the
// accessors below.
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

#define font_arial       ((FONT *)font_data[FONT_ARIAL].dat)
#define font_big         ((FONT *)font_data[FONT_BIG].dat)
#define font_bold        ((FONT *)font_data[FONT_BOLD].dat)
#define font_bold_plus   ((FONT *)font_data[FONT_BOLD_PLUS].dat)
#define font_lcd         ((FONT *)font_data[FONT_LCD].dat)
#define font_micro       ((FONT *)font_data[FONT_MICRO].dat)
#define font_super_micro ((FONT *)font_data[FONT_SUPER_MICRO].dat)
#define font_thin        ((FONT *)font_data[FONT_THIN].dat)
#define font_tiny        ((FONT *)font_data[FONT_TINY].dat)

#endif
