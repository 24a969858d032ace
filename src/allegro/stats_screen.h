// The players' record on the screen (F3): each human name's wins, ties and
// losses against each computer kind, with the score's interval, the best
// total and the current streak, a page of names at a time.
#ifndef STATS_SCREEN_H
#define STATS_SCREEN_H

#include <string>
#include <vector>

#include "past_games_table.h"

struct screen_layout;

// Where the parts of the screen go in the window of layout l: the title
// strip, the column heads, the names' blocks (a name line and a row a
// computer kind) and the line at the foot. Columns are given by their right
// edge, the kinds' names by their left.
struct stats_geometry {
    int margin;
    int title_h;
    int head_y;               // the column heads
    int body_top, body_bottom;
    int name_h, row_h, gap;   // a name's line, a kind's row, between blocks
    int block_h;              // one name's block, gap included
    int per_page;             // blocks a page (at least 1)
    int kind_x;               // the kinds' names
    int col_right[RECORD_CELLS];
    int foot_y;
};
stats_geometry stats_geometry_of(const screen_layout& l);

// The column heads, one a cell of a row.
extern const char* const stats_heads[RECORD_CELLS];

// Pages of n names' blocks, per_page a page (1 when there are none).
int stats_pages(int n, int per_page);

// Draws page `page` (0 ..) of the table into the back buffer; the message
// instead when there is no table.
void draw_stats_screen(const std::vector<record_block>& blocks, const std::string& message, int page);

// Reads the record of past games and shows it until Escape, F3, Enter or a
// click; Page Up and Page Down (or the arrows, the wheel) turn the pages.
// The screen is then as it was.
void show_stats();

// F3 pressed: the statistics screen.
void offer_stats();

#endif
