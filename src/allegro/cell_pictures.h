// Squares and cards as drawn, kept for the looks seen lately.
//
// A square or a card in a hand row is a cell: its fill, its picture at the
// animation step it has reached, the owner's frame and sign, the points and
// the multiplier. While the game waits, cells are drawn again many times a
// second as their pictures move, and each look comes back every turn of its
// loop, so each look is drawn once into a picture of the cell's size and
// copied from then on.
#ifndef VORNA_CELL_PICTURES_H
#define VORNA_CELL_PICTURES_H

struct BITMAP;
struct FONT;

// Everything a cell's drawing depends on.
struct cell_look {
    const BITMAP* pic;  // the picture at its step, nullptr for none
    const FONT* label_font;
    int w, h;           // the cell with its right and bottom edge
    int pic_w, pic_h;
    int depth;
    int fill;           // the card type's colour
    int colour;         // the owner's colour
    int owner;
    int multiplier;     // 1 for none (and for an empty square)
    int points;         // 0 for none
    int outline;        // the labels' black ring
    int high_contrast;
};

// The cell drawn for `look`, drawn by draw(look, into) into a new picture
// the first time; nullptr where no picture could be made (the caller then
// draws the cell itself). A picture stays valid until the next call.
BITMAP* cell_picture(const cell_look& look, void (*draw)(const cell_look& look, BITMAP* into));

// The smallest rectangle (x, y, w, h, within the pictures) outside which
// pictures a and b, both as drawn, are the same: a step from one to the
// other changes a cell nowhere else. w and h are 0 for the same picture;
// pictures of different sizes differ everywhere. Kept for each pair.
void picture_change_box(const BITMAP* a, const BITMAP* b, int& x, int& y, int& w, int& h);

// Forgets every cell picture and change box (the pictures or the layout
// changed).
void drop_cell_pictures();

// How many cell pictures are kept, and their bytes (for tests).
int cell_pictures_kept();
long cell_pictures_bytes();

#endif
