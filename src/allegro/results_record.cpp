// The results panel's rows of the players' record.
#include "results_record.h"

#include <allegro.h>

#include <string>
#include <vector>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "past_games_table.h"
#include "paths.h"
#include "screen.h"

static std::vector<std::string> rows;

void results_record_load()
{
    rows.clear();
    std::vector<history_game> games;
    std::string why;
    // Nothing to add when the record cannot be read: the game said why
    // when it was written.
    if (history_read(state_file(HISTORY_FILE_NAME).c_str(), games, why))
        rows = record_lines_of_game(games, history_of_current_game());
}

int results_record_rows()
{
    return (int)rows.size();
}

void draw_results_record(int x, int y, int w, int row_h)
{
    if (!buffer) return;
    char text[200];
    for (const std::string& r : rows) {
        fit_text(font_tiny, r.c_str(), w - 8, text, sizeof text);
        textout_centre_ex(buffer, font_tiny, text, x + w / 2, y, LightCyan, -1);
        y += row_h;
    }
}
