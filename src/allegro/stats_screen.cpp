// The statistics screen: the record of past games, a page of names at a
// time.
#include "stats_screen.h"

#include <allegro.h>
#include <stdio.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "input.h"
#include "layout.h"
#include "paths.h"
#include "screen.h"
#include "settings.h"
#include "vorna.h"

const char* const stats_heads[RECORD_CELLS] = {"won", "tied", "lost", "score", "95% interval", "best", "streak"};

// The columns' right edges, in thousandths of the table's width.
static const int col_at[RECORD_CELLS] = {360, 440, 520, 620, 800, 890, 1000};

// The table is no wider than this (at the scale of 640 x 480): on a wide
// window the figures stay close enough to their kind to be read along.
#define STATS_MAX_W 760

stats_geometry stats_geometry_of(const screen_layout& l)
{
    stats_geometry g;
    int w = l.screen_w, h = l.screen_h;
    int table_w = w - 2 * ui_px(l, 10);
    if (table_w > ui_px(l, STATS_MAX_W)) table_w = ui_px(l, STATS_MAX_W);
    g.margin = (w - table_w) / 2;
    g.title_h = ui_px(l, 20);
    g.head_y = g.title_h + ui_px(l, 6);
    g.body_top = g.head_y + ui_px(l, 20);
    g.foot_y = h - ui_px(l, 18);
    g.body_bottom = g.foot_y - ui_px(l, 4);
    g.name_h = ui_px(l, 18);
    g.row_h = ui_px(l, 15);
    g.gap = ui_px(l, 8);
    g.block_h = g.name_h + RECORD_KINDS * g.row_h + g.gap;
    g.per_page = (g.body_bottom - g.body_top + g.gap) / g.block_h;
    if (g.per_page < 1) g.per_page = 1;
    // What is left over below the last block spreads the lines apart a
    // little, so that a page fills the window.
    int spare = g.body_bottom - g.body_top + g.gap - g.per_page * g.block_h;
    int add = spare > 0 ? spare / (g.per_page * (RECORD_KINDS + 1)) : 0;
    if (add > g.row_h / 2) add = g.row_h / 2;
    g.name_h += add;
    g.row_h += add;
    g.block_h = g.name_h + RECORD_KINDS * g.row_h + g.gap;
    g.kind_x = g.margin + ui_px(l, 16);
    for (int c = 0; c < RECORD_CELLS; c++) g.col_right[c] = g.margin + (int)((long)table_w * col_at[c] / 1000);
    return g;
}

int stats_pages(int n, int per_page)
{
    if (per_page < 1) per_page = 1;
    return n <= 0 ? 1 : (n + per_page - 1) / per_page;
}

static const int background_rgb[3] = {24, 16, 48};

// Writes text s centred at y in lines no wider than width, broken at spaces.
static void wrapped_centre(const FONT* f, const std::string& s, int cx, int y, int width, int colour)
{
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.size();
        // The longest run of words from pos that fits.
        while (end > pos && text_length(f, s.substr(pos, end - pos).c_str()) > width) {
            size_t sp = s.rfind(' ', end - 1);
            if (sp == std::string::npos || sp <= pos) {
                end = end - 1;  // one word wider than the line: cut it
            } else {
                end = sp;
            }
        }
        if (end == pos) end = pos + 1;
        textout_centre_ex(buffer, f, s.substr(pos, end - pos).c_str(), cx, y, colour, -1);
        y += text_height(f) + ui(2);
        pos = end;
        while (pos < s.size() && s[pos] == ' ') pos++;
    }
}

void draw_stats_screen(const std::vector<record_block>& blocks, const std::string& message, int page)
{
    if (!buffer) return;
    const screen_layout& l = frame_layout();
    stats_geometry g = stats_geometry_of(l);
    int w = buffer->w, h = buffer->h;
    int bg = makecol(background_rgb[0], background_rgb[1], background_rgb[2]);
    int plate = makecol(40, 30, 76), dim = makecol(130, 126, 150);
    rectfill(buffer, 0, 0, w - 1, h - 1, bg);
    rectfill(buffer, 0, 0, w - 1, g.title_h - 1, Purple);
    textout_centre_ex(buffer, font_bold, "Your record against the computer players", w / 2, ui(2), White, -1);

    int pages = stats_pages((int)blocks.size(), g.per_page);
    if (page >= pages) page = pages - 1;
    if (page < 0) page = 0;
    const char* foot;
    char text[200];
    if (blocks.empty()) {
        wrapped_centre(font_bold, message, w / 2, (g.body_top + g.body_bottom) / 2 - ui(20),
                       g.col_right[RECORD_CELLS - 1] - g.margin, White);
        foot = "Escape, F3 or a click to go back";
    } else {
        // The column heads, and a rule under them.
        for (int c = 0; c < RECORD_CELLS; c++)
            textout_right_ex(buffer, font_bold, stats_heads[c], g.col_right[c], g.head_y, LightGray, -1);
        textout_ex(buffer, font_bold, "against", g.kind_x, g.head_y, LightGray, -1);
        hline(buffer, g.margin, g.body_top - ui(5), g.col_right[RECORD_CELLS - 1], LightGray);

        int y = g.body_top;
        int first = page * g.per_page;
        for (int b = first; b < (int)blocks.size() && b < first + g.per_page; b++) {
            const record_block& blk = blocks[b];
            // The name (shortened when it is too long for the line), and how
            // many games it played against the computer.
            snprintf(text, sizeof text, "  %i game%s", blk.games, blk.games == 1 ? "" : "s");
            int count_w = text_length(font_tiny, text);
            char name[200];
            fit_text(font_bold, blk.name.c_str(), g.col_right[RECORD_CELLS - 1] - g.margin - count_w, name,
                     sizeof name);
            // On the foot of its line, close to its rows.
            int ny = y + g.name_h - text_height(font_bold) - ui(1);
            textout_ex(buffer, font_bold, name, g.margin, ny, Yellow, -1);
            textout_ex(buffer, font_tiny, text, g.margin + text_length(font_bold, name),
                       ny + text_height(font_bold) - text_height(font_tiny), LightGray, -1);
            y += g.name_h;
            for (int k = 0; k < RECORD_KINDS; k++, y += g.row_h) {
                const record_row& r = blk.rows[k];
                // Every other row on a plate, the text in the middle of its row.
                if (k % 2 == 0) rectfill(buffer, g.margin, y, g.col_right[RECORD_CELLS - 1], y + g.row_h - 1, plate);
                int ty = y + (g.row_h - text_height(font_tiny)) / 2;
                int colour = r.games ? White : dim;
                textout_ex(buffer, font_tiny, ai_name_list[r.kind], g.kind_x, ty, colour, -1);
                std::string cells[RECORD_CELLS];
                record_cells(r, cells);
                for (int c = 0; c < RECORD_CELLS; c++) {
                    int cc = colour;
                    if (c == rc_streak && r.s.streak > 0) cc = LightGreen;
                    if (c == rc_streak && r.s.streak < 0) cc = LightRed;
                    textout_right_ex(buffer, font_tiny, cells[c].c_str(), g.col_right[c], ty, cc, -1);
                }
            }
            y += g.gap;
        }
        if (pages > 1) {
            snprintf(text, sizeof text, "page %i of %i: Page Up, Page Down to turn; Escape, F3 or a click to go back",
                     page + 1, pages);
            foot = text;
        } else {
            foot = "Escape, F3 or a click to go back";
        }
    }
    textout_centre_ex(buffer, font_tiny, foot, w / 2, g.foot_y, LightGray, -1);
    frame_changed(0, 0, w, h);
}

// Takes a press of any of the keys: 1 when there was one.
static int take_one_of(std::initializer_list<int> keys)
{
    int any = 0;
    for (int k : keys) any |= latch_take_key(game_input, k);
    return any;
}

void show_stats()
{
    if (!someone_watching() || !buffer) return;
    std::vector<record_block> blocks;
    std::string message;
    record_for_screen(state_file(HISTORY_FILE_NAME).c_str(), blocks, message);
    // The humans at the table now come first.
    std::vector<std::string> here;
    for (int s = 1; s <= numplayers; s++)
        if (!player[s].ai_func) here.push_back(player[s].name);
    record_names_first(blocks, here);

    BITMAP* keep = create_bitmap(buffer->w, buffer->h);
    if (keep) blit(buffer, keep, 0, 0, 0, 0, buffer->w, buffer->h);
    // Keys and clicks made before it opened are no answer to it.
    latch_forget_all(game_input);
    int page = 0, shown = -1, last_z = mouse_z;
    for (;;) {
        int pages = stats_pages((int)blocks.size(), stats_geometry_of(frame_layout()).per_page);
        if (take_one_of({KEY_PGDN, KEY_DOWN, KEY_RIGHT, KEY_SPACE})) page++;
        if (take_one_of({KEY_PGUP, KEY_UP, KEY_LEFT})) page--;
        if (take_one_of({KEY_HOME})) page = 0;
        if (take_one_of({KEY_END})) page = pages - 1;
        if (mouse_z != last_z) {
            page += mouse_z < last_z ? 1 : -1;  // the wheel turned towards the player: on
            last_z = mouse_z;
        }
        if (page >= pages) page = pages - 1;
        if (page < 0) page = 0;
        if (page != shown) {
            draw_stats_screen(blocks, message, page);
            shown = page;
        }
        if (blinkmouse()) break;
        if (take_one_of({KEY_ESC, KEY_F3, KEY_ENTER, KEY_ENTER_PAD})) break;
        if (want_to_quit) break;  // the close button: the question comes next
        clear_keybuf();           // the keys of this screen move no cursor after it
    }
    clear_keybuf();
    latch_take_any_key(game_input);
    if (keep) {
        blit(keep, buffer, 0, 0, 0, 0, buffer->w, buffer->h);
        destroy_bitmap(keep);
    }
    // The game screen comes back whole.
    frame_redraw_area(0, 0, buffer->w, buffer->h);
}

void offer_stats()
{
    if (latch_take_key(game_input, KEY_F3)) show_stats();
}
