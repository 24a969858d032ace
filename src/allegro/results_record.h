// The rows the results panel adds at the end of a game: the record of each
// human of the game against each computer kind at its table, over all the
// games of the record ("Anna against Master: 5 won, 1 tied, 3 lost").
#ifndef RESULTS_RECORD_H
#define RESULTS_RECORD_H

// Reads the record for the game just ended (which is in it by then); once,
// as the panel opens.
void results_record_load();

// How many rows the panel makes room for (0 when there are none).
int results_record_rows();

// Draws the rows from y down, row_h apart, centred in the w pixels from x.
void draw_results_record(int x, int y, int w, int row_h);

#endif
