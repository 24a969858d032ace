// The results panel at the end of a game: the headline (who won), then a
// list of rows laid out one under the other (the players ranked, with
// board points, other points and totals; any lines added after them), and
// what closes it. Its sizes come from the window's layout; it is centred
// on the window and as wide as its headline needs, never wider than the
// window.
#ifndef RESULTS_PANEL_H
#define RESULTS_PANEL_H

struct screen_layout;

// The kinds of rows the panel lists.
enum results_row_kind {
    rr_heading,  // the column names: "player", "board", "other", "total"
    rr_player,   // a player's place, sign, name and points
    rr_line,     // a line of text across the panel
};

#define RESULTS_MAX_ROWS 24

struct results_row {
    results_row_kind kind;
    int player;       // rr_player: the player; its place in `place`
    int place;
    const char* text; // rr_line: the text (kept by the caller)
    int colour;       // rr_line: its colour
};

struct results_panel {
    int x, y, w, h;              // the panel
    int title_h;                 // the strip with the headline
    int row_h;                   // pitch of the rows
    int first_row_y;             // top of the first row
    int foot_y;                  // top of the line that says how to close it
    int inset;                   // the body inside the border
    // The columns of a player row: his sign's middle, the right end of
    // his place, the start of his name and the right ends of the numbers.
    int col_sign, col_place, col_name, col_board, col_other, col_total;
    int name_w;                  // room for the name
    int text_w;                  // room for the headline and the lines
    int nrows;
    results_row rows[RESULTS_MAX_ROWS];
    // The players' record against the computer players, under the rows.
    int record_rows, record_row_h, record_gap;
};

// The panel for layout l with a headline headline_w pixels wide and no rows.
results_panel results_panel_for(const screen_layout& l, int headline_w);
// Adds a row (as many as RESULTS_MAX_ROWS; more are left out), and grows
// the panel by one row (centred anew, kept inside the window).
void results_add_row(results_panel& p, const screen_layout& l, const results_row& r);
// The rows of the game that ended: the column names and the players by
// rank.
void results_add_players(results_panel& p, const screen_layout& l);

// Makes room under the rows for n lines of the players' record.
void results_add_record(results_panel& p, const screen_layout& l, int n);

// The panel into the back buffer, nothing of it outside (p.x, p.y, p.w, p.h).
void draw_results_panel(const results_panel& p, const char* headline);

// Shows the results panel over the final board until a click or a key.
void show_results();

#endif
