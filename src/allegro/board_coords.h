// The board's coordinates along its edges, numbered as the log names
// squares ([x,y]: x the column, y the row, from 0 at the top left): the
// rows down the left edge, the columns under the board.
#ifndef BOARD_COORDS_H
#define BOARD_COORDS_H

// Draws them, within the game screen, in the largest font that fits the
// room the layout leaves beside and under the board; where no font fits,
// that edge goes without.
void draw_board_coords();

#endif
