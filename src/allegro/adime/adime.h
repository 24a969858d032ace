// Vorna's dialog layer: modal dialogs described by a title and a format
// string, built on Allegro's GUI (init_dialog/update_dialog with standard and
// custom objects). The format language is described in adime_format.h.
//
//   int players = 4, size = 2;
//   adime_lowlevel_dialogf("Game Setup", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
//       "Players [2-6]:%pint[2,6]Board Size:%list[,Tiny;Small;Medium]"
//       "%buttonrow[OK;CTRL+O;ENTER]", &players, &size, ok_cb);
//
// The variables are read when the dialog opens and written back when it
// closes, and also just before any button callback runs (so the callback sees
// what is on screen); after a callback that keeps the dialog open they are
// read again, so a callback may change them.
//
// Keyboard: Tab / Shift+Tab move the focus, arrows move in lists (and step a
// number field by one, Page Up/Down by ten), typing edits text and numbers,
// Enter or Space press a focused button, and the shortcuts of a button row
// work anywhere in the dialog. The mouse works on every control.
#ifndef VORNA_ADIME_H
#define VORNA_ADIME_H

#include <allegro.h>

#include <climits>

// Placement codes for the x and y arguments; any other value is a pixel
// position of the dialog's left or top edge (kept on screen).
constexpr int ADIME_ALIGN_LEFT = INT_MIN + 1;    // 0x80000001: at the left / top edge
constexpr int ADIME_ALIGN_TOP = ADIME_ALIGN_LEFT;
constexpr int ADIME_ALIGN_RIGHT = INT_MIN + 2;   // 0x80000002: at the right / bottom edge
constexpr int ADIME_ALIGN_BOTTOM = ADIME_ALIGN_RIGHT;
constexpr int ADIME_ALIGN_CENTRE = INT_MIN + 3;  // 0x80000003: centred on the screen

// Results of button callbacks.
constexpr int ADIME_CLOSE = -1;         // close the dialog (values are kept)
constexpr int ADIME_REDRAW = INT_MIN;   // 0x80000000: redraw everything, stay open
// Any other result keeps the dialog open as well (and redraws it).

// Result of the dialog calls when the dialog could not be shown (bad format,
// null variable pointer, no graphics mode). Nothing is changed then.
constexpr int ADIME_ERROR = -2;

// Readies the layer (fills in default looks). 0 = ready; -1 when Allegro is
// not installed.
int adime_init(void);

// Runs a dialog whose buttons all come from the format (%buttonrow,
// %button). Returns the position (0-based, within its row) of the row button
// whose callback closed the dialog, -1 when a %button callback closed it (or
// Esc in a dialog without a button row), or ADIME_ERROR. Esc does nothing
// when the format has a button row: such a dialog has no cancel.
int adime_lowlevel_dialogf(const char* title, int x, int y, int edit_w,
                           const char* format, ...);

// Like adime_lowlevel_dialogf, with an "OK" (Enter, Ctrl+O) and "Cancel"
// (Esc) row added below the fields. Cancel puts back the values the
// variables had when the dialog opened. Returns 0 for OK, 1 for Cancel, or
// ADIME_ERROR.
int adime_dialogf(const char* title, int x, int y, int edit_w, const char* format, ...);

// Run over and over while any dialog (nested ones too) is open, about every
// 10 ms, also while a mouse button is held on a control. Gets the open
// dialog's object array. May be null.
extern void (*adime_callback)(DIALOG* d);

// Looks. Each is an Allegro RGB whose r, g, b members hold full 8-bit
// components (0-255, as from getr/getg/getb), not 6-bit palette values; the
// filler member is unused. They are turned into colours for the current
// screen depth each time a dialog is drawn.
extern RGB adime_shadow_rgb;            // bottom/right edges, drop shadow
extern RGB adime_light_highlight_rgb;   // top/left edges, selected list row, focus
extern RGB adime_edit_field_rgb;        // text, number and list fields, check boxes
extern RGB adime_background_rgb;        // dialog body
extern RGB adime_button_rgb;            // button faces
extern RGB adime_title_background_rgb;  // title bar

// Fonts: body text and fields, title, button captions. Null means Allegro's
// built-in font.
extern FONT* adime_font;
extern FONT* adime_title_font;
extern FONT* adime_button_font;

// Twice the scale of the sizes given in pixels (edit widths): 2 keeps them
// as given, 4 doubles them for a window twice as large.
extern int adime_scale2;

// Run as each dialog opens, before it is laid out: it may set the looks
// above to suit the screen. May be null.
extern void (*adime_prepare)(void);

#endif
