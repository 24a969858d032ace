// Drawing of the board, the squares and the hands: the parts that are plain
// arithmetic, kept apart so they can be checked without a screen.
#ifndef DRAW_H
#define DRAW_H

#include <stdint.h>

#include "screen.h"
#include "square_looks.h"
#include "vorna.h"

struct FONT;

// A key of everything the game screen shows (the board, the hand rows, the
// scores, whose turn it is and the choice, the log, the pictures in use):
// when it is the same, so is the screen. The animation steps count only
// with with_steps 1.
uint64_t game_screen_key(int with_steps);

// The game board's squares at their places on the screen, each with the
// look it was told (square_looks.h); its sound cues play as they come due.
void draw_board(const BOARD& b);
// The game log's column at the right edge.
void draw_log(const GAMELOG& log);

// Size of the square pictures (object 0 of the image datafile); 0 when no
// pictures are loaded.
int picture_w();
int picture_h();

// The grey level line i (0 the newest) of the game log is written in: the
// oldest lines fade out.
int gamelog_line_level(int i);

// What is shown of text s in font f where only `width` pixels are free:
// s itself when it fits, else its longest beginning that fits with "..."
// after it (just "..." or less when nothing fits). Written into out (size
// bytes); s is never changed. Returns 1 when the text was shortened.
int fit_text(const FONT* f, const char* s, int width, char* out, int size);

// Size of the owner's sign on a square of pictures pw x ph.
int owner_sign_size(int pw, int ph);

// The widest a player's name is shown in the name column, its ":" included.
#define NAME_COLUMN_TEXT_W (90 - 4)

struct screen_layout;
// The font of the points and multiplier labels on squares of layout l.
const FONT* card_label_font(const screen_layout& l);
// How thick the black ring round those labels is, in pixels.
int label_outline(const screen_layout& l);

#endif
