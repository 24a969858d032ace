// Where things go on the game screen: one record of the screen's geometry,
// worked out in one place from the window's size and the size of the game
// (board, players, hand), and read by everything that draws the game screen
// or finds what a pixel of it shows.
#ifndef LAYOUT_H
#define LAYOUT_H

// A cell (a board square, a card of a hand) is its picture with a 3-pixel
// rim all round.
#define CELL_PAD 6

// The smallest cell the layout gives, whatever the window: a 16-pixel
// picture and its rim.
#define CELL_MIN 22

// The log beside the board or under the hands shows at least this many of
// its newest lines.
#define LOG_MIN_LINES 10

struct screen_layout {
    int screen_w, screen_h;                 // the window
    int font_set;                           // the fonts' size (0 .. FONT_SETS - 1)
    int ui2;                                // twice the scale of fixed sizes: 2 at 640x480
    int status_h;                           // height of the status line along the top
    int pic_w, pic_h;                       // a card picture as shown
    int cell_w, cell_h;                     // pitch of board cells and hand slots (picture + CELL_PAD)
    int board_left, board_top, board_side;  // top left of the board, squares a side
    int coord_margin;                       // strip free left of and above the board (its coordinates)
    int name_x, name_w;                     // the names and totals column, left of the hands
    int line_h;                             // from a name to the total under it
    int name_font_set;                      // the names' and totals' fonts: a smaller set than
                                            // font_set where rows are too close for two lines
    int hand_left, hand_top, hand_slots;    // first slot's x, top of seat 1's row, cards a hand
    int arrow_w;                            // the direction arrow's column after the hands
    int seats;                              // hand rows, one a player
    int hands_beside;                       // 1: the hands right of the board, 0: below it
    int log_x, log_w;                       // the log's column
    int log_top, log_h;                     // its top and height: from the status line down, or
                                            // beside the board over the hands, or under the hands
    int log_line_h, log_bottom;             // pitch of its lines, top of its newest line
    // The boxes drawn over the game, at their narrowest (a text wider
    // than that widens them, up to the window's width less a margin).
    int margin;                             // kept free round a box at the window's edge
    int box_w, box_h, box_title_h;          // the yes/no box and its question strip
    int button_w, button_h, button_gap;     // its two buttons, side by side
    int shadow;                             // the drop shadow right of and below a box
    int panel_w, panel_title_h, panel_row_h;  // the results panel: its title and rows
};

// The layout of a window of screen_w x screen_h for a board of nsq squares
// a side and nplayers hand rows of `hand` cards: the status line along the
// top, the board under it, the hand rows below or beside the board, the log
// along the right edge or in the room the board and the hands leave (beside
// the board over the hands, or under the hands beside the board), whichever
// gives the larger cells. The fonts' size follows the
// window's; the cells are the largest that fit. A window of 640x480 or less
// keeps the game's first screen: 40-pixel pictures where the game fits.
screen_layout layout_for(int screen_w, int screen_h, int nsq, int nplayers, int hand);

// A size given for a 640x480 window, at the scale of layout l.
inline int ui_px(const screen_layout& l, int v)
{
    return v * l.ui2 / 2;
}

// The layout of the frame being drawn and shown: that of the back buffer
// and the game as they stand, so that the drawing, the hit tests of clicks,
// the preview, the marks and the tooltip all read the same record.
const screen_layout& frame_layout();

// A size given for a 640x480 window, at the scale of the frame's layout.
int ui(int v);

// Top of the hand row of seat (1 .. seats).
int hand_row_top(const screen_layout& l, int seat);

// Board square under pixel (px, py): 1 with its column x and row y, else 0.
int board_square_at(const screen_layout& l, int px, int py, int& x, int& y);

// Slot of seat's hand row under pixel (px, py): 1 with the slot, else 0.
int hand_slot_at(const screen_layout& l, int px, int py, int seat, int& slot);

#endif
