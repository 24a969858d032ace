// The results panel at the end of a game.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "input.h"
#include "layout.h"
#include "player_look.h"
#include "qfe.h"
#include "results_panel.h"
#include "results_record.h"
#include "screen.h"
#include "turn.h"
#include "vorna.h"

// The panel centred on the window, kept inside it.
static void place_panel(results_panel& p, const screen_layout& l)
{
    p.h = p.first_row_y + p.nrows * p.row_h + ui_px(l, 32);
    if (p.record_rows) p.h += p.record_gap + p.record_rows * p.record_row_h;
    int most_h = l.screen_h - 2 * l.margin;
    // foot_y is taken from the height after this cap, so in a low window the closing line stays
    // inside the panel and draw_results_panel leaves out the rows that would reach it.
    if (p.h > most_h) p.h = most_h;
    p.x = l.screen_w / 2 - p.w / 2;
    p.y = l.screen_h / 2 - p.h / 2;
    p.foot_y = p.h - ui_px(l, 22);
}

results_panel results_panel_for(const screen_layout& l, int headline_w)
{
    results_panel p;
    // The zeros matter: place_panel and results_add_row read nrows and record_rows before anything
    // has been added.
    memset(&p, 0, sizeof p);
    p.inset = ui_px(l, 3);
    p.title_h = l.panel_title_h;
    p.row_h = l.panel_row_h;
    // Offsets from the panel's top left; the headline widens the panel.
    int pad = ui_px(l, 8);
    p.w = l.panel_w;
    if (headline_w + 2 * pad > p.w) p.w = headline_w + 2 * pad;
    int most = l.screen_w - 2 * l.margin;
    // The window's limit comes after the headline's wish and wins over it. text_w follows from the
    // final width, and the headline is cut to it when drawn.
    if (p.w > most) p.w = most;
    p.text_w = p.w - 2 * pad;
    p.first_row_y = ui_px(l, 28);
    // The numbers keep to the right; the name takes what is left.
    p.col_sign = ui_px(l, 11);
    p.col_place = ui_px(l, 30);
    p.col_name = ui_px(l, 34);
    // The number columns are right ends, counted back from the panel's right edge. With ui_px
    // giving its argument back and w = 300: total 286, other 230, board 180, which leaves 180 - 50
    // - 34 = 96 for the name.
    p.col_total = p.w - ui_px(l, 14);
    p.col_other = p.col_total - ui_px(l, 56);
    p.col_board = p.col_other - ui_px(l, 50);
    p.name_w = p.col_board - ui_px(l, 50) - p.col_name;
    place_panel(p, l);
    return p;
}

void results_add_row(results_panel& p, const screen_layout& l, const results_row& r)
{
    if (p.nrows >= RESULTS_MAX_ROWS) return;
    p.rows[p.nrows++] = r;
    place_panel(p, l);
}

void results_add_record(results_panel& p, const screen_layout& l, int n)
{
    // A negative count is taken as no record; with 0 rows place_panel leaves out the gap too.
    p.record_rows = n < 0 ? 0 : n;
    p.record_row_h = ui_px(l, 16);
    p.record_gap = ui_px(l, 4);
    place_panel(p, l);
}

void results_add_players(results_panel& p, const screen_layout& l)
{
    // The heading takes a row of its own, so in a fresh panel the players start at index 1.
    results_row head = {rr_heading, 0, 0, nullptr, 0};
    results_add_row(p, l, head);
    int order[MAX_PLAYERS], place[MAX_PLAYERS];
    rank_players(order, place);
    // Both arrays hold MAX_PLAYERS entries, so the loop must not go beyond that.
    int n = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    for (int i = 0; i < n; i++) {
        results_row r = {rr_player, order[i], place[i], nullptr, 0};
        results_add_row(p, l, r);
    }
}

// Text in the panel's font at (x, y), justified h (0 left, 2 right), in
// colour c.
static void panel_text(int x, int y, int h, const char* s, int c)
{
    global_color = c;
    SetTextJustify(h, 0);
    OutTextXY(x, y, s);
}

static void draw_player_row(const results_panel& p, const results_row& r, int y)
{
    int x0 = p.x, c = r.player;
    // Players are numbered from 1, and c indexes the colours and the player table below; a row
    // with another number is left blank.
    if (c < 1 || c > MAX_PLAYERS) return;
    // Each row on a dark plate, in the player's colour, with his sign.
    int plate = makecol(name_plate_rgb.r, name_plate_rgb.g, name_plate_rgb.b);
    // The plate is exactly row_h high, so plates of neighbouring rows meet without a gap: with
    // row_h 18 and y 100 it covers 99 to 116, and the next starts at 117.
    rectfill(buffer, x0 + p.inset + 1, y - 1, x0 + p.w - p.inset - 2, y + p.row_h - 2, plate);
    int sign = p.row_h * 2 / 3;
    draw_player_sign(buffer, c, x0 + p.col_sign, y + (p.row_h - 2) / 2, sign, playerc[c], Black);
    char text[48];
    snprintf(text, sizeof text, "%i.", r.place);
    panel_text(x0 + p.col_place, y, 2, text, playerc[c]);
    // The name is cut to name_w so that it does not run into the board points.
    fit_text(font_bold, player[c].name, p.name_w, text, sizeof text);
    panel_text(x0 + p.col_name, y, 0, text, playerc[c]);
    snprintf(text, sizeof text, "%i", player[c].p);
    panel_text(x0 + p.col_board, y, 2, text, playerc[c]);
    snprintf(text, sizeof text, "%i", player[c].otr);
    panel_text(x0 + p.col_other, y, 2, text, playerc[c]);
    snprintf(text, sizeof text, "%i", player[c].p + player[c].otr);
    panel_text(x0 + p.col_total, y, 2, text, playerc[c]);
}

void draw_results_panel(const results_panel& p, const char* headline)
{
    if (!buffer) return;
    int cl, ct, cr, cb;
    get_clip_rect(buffer, &cl, &ct, &cr, &cb);
    // Nothing of the panel goes outside it, whatever its text.
    int x1 = p.x + p.w - 1, y1 = p.y + p.h - 1;
    // The new clip is the overlap of the panel and the caller's clip, so it never widens what the
    // caller allowed. The old one is put back at the end; a return added in between would have to
    // restore it too.
    set_clip_rect(buffer, p.x > cl ? p.x : cl, p.y > ct ? p.y : ct, x1 < cr ? x1 : cr,
                  y1 < cb ? y1 : cb);
    rectfill(buffer, p.x, p.y, x1, y1, Purple);
    // The body starts below title_h, which leaves the first fill showing as the headline's strip.
    rectfill(buffer, p.x + p.inset, p.y + p.title_h, x1 - p.inset, y1 - p.inset, BluishPurple);
    rect(buffer, p.x, p.y, x1, y1, White);
    char text[SAY_SIZE];
    fit_text(font_bold, headline ? headline : "", p.text_w, text, sizeof text);
    global_color = White;
    SetTextJustify(1, 0);
    OutTextXY(p.x + p.w / 2, p.y + p.title_h / 6, text);

    // The rows that fit above the closing line.
    for (int i = 0; i < p.nrows; i++) {
        const results_row& r = p.rows[i];
        int y = p.y + p.first_row_y + i * p.row_h;
        // A row is drawn only if its bottom stays above foot_y; the first is drawn regardless.
        // With first_row_y 28, row_h 18 and foot_y 100, row 3 ends at 100 and is drawn, row 4
        // would end at 118 and stops the loop.
        if (i > 0 && y + p.row_h > p.y + p.foot_y) break;
        switch (r.kind) {
        case rr_heading:
            panel_text(p.x + p.col_name, y, 0, "player", White);
            panel_text(p.x + p.col_board, y, 2, "board", White);
            panel_text(p.x + p.col_other, y, 2, "other", White);
            panel_text(p.x + p.col_total, y, 2, "total", White);
            break;
        case rr_player:
            // Player rows below the first sit a ninth of a row lower (2 pixels for 18), which
            // keeps their plates off the heading.
            draw_player_row(p, r, y + (i > 0 ? p.row_h / 9 : 0));
            break;
        case rr_line:
            fit_text(font_bold, r.text ? r.text : "", p.text_w, text, sizeof text);
            panel_text(p.x + p.w / 2, y, 1, text, r.colour);
            break;
        }
    }
    if (p.record_rows)
        draw_results_record(p.x + p.inset + 1, p.y + p.first_row_y + p.nrows * p.row_h + ui_px(frame_layout(), 6),
                            p.w - 2 * (p.inset + 1), p.record_row_h);
    global_color = LightGray;
    SetTextJustify(1, 0);
    OutTextXY(p.x + p.w / 2, p.y + p.foot_y, "click or press a key");
    // The justification is shared by later text calls, so it goes back to left and top.
    SetTextJustify(0, 0);
    set_clip_rect(buffer, cl, ct, cr, cb);
    frame_changed(p.x, p.y, p.w, p.h);
}

void show_results()
{
    if (!someone_watching() || !buffer) return;
    char headline[SAY_SIZE];
    int tie;
    game_result(headline, sizeof headline, tie);
    results_record_load();
    // Keys and clicks from before the panel opened are dropped, or the first pass of the loop
    // would close it at once.
    latch_take_any_key(game_input);
    latch_forget_clicks(game_input);
    for (;;) {
        // The game screen is drawn first in each pass because the panel goes over it in the same
        // buffer.
        draw_game_screen();
        // Laid out each frame: the window may change size meanwhile.
        const screen_layout& l = frame_layout();
        results_panel p = results_panel_for(l, text_length(font_bold, headline));
        results_add_players(p, l);
        results_add_record(p, l, results_record_rows());
        draw_results_panel(p, headline);
        if (blinkmouse()) break;
        if (latch_take_any_key(game_input)) break;
        if (want_to_quit) break;  // the close button: the question comes next
    }
    // Keys still down are not the play-again answer.
    while (keypressed()) readkey();
    // Emptying Allegro's key buffer does not touch the latches, so the keys that could answer the
    // question are forgotten here separately.
    latch_forget_key(game_input, KEY_Y);
    latch_forget_key(game_input, KEY_N);
    latch_forget_key(game_input, KEY_ESC);
    // The panel goes: the board shows whole again behind the question.
    clearscr();
    outstr(headline);
    draw_game_screen();
}
