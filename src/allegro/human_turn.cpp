// A human's turn on the game's screen: picking a card and a square with the
// mouse, the keys a turn answers to, and the results panel at the end.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "dsound.h"
#include "fonts.h"
#include "frame.h"
#include "help.h"
#include "hint.h"
#include "human_turn.h"
#include "input.h"
#include "keyboard_play.h"
#include "layout.h"
#include "player_look.h"
#include "preview.h"
#include "qfe.h"
#include "results_record.h"
#include "screen.h"
#include "stats_screen.h"
#include "turn.h"
#include "vorna.h"

// The results panel: the players ranked, with board points, other points
// and totals, centred on the screen over the final board.
static void draw_results(const char* headline)
{
    int order[MAX_PLAYERS], place[MAX_PLAYERS];
    rank_players(order, place);
    int n = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    int extra = results_record_rows() ? 4 + 16 * results_record_rows() : 0;  // the players' record
    int w = 340, h = 78 + 18 * n + extra;
    int x0 = SCREEN_W / 2 - w / 2, y0 = SCREEN_H / 2 - h / 2;
    rectfill(buffer, x0, y0, x0 + w - 1, y0 + h - 1, Purple);
    rectfill(buffer, x0 + 3, y0 + 24, x0 + w - 4, y0 + h - 4, BluishPurple);
    rect(buffer, x0, y0, x0 + w - 1, y0 + h - 1, White);
    global_color = White;
    SetTextJustify(1, 0);
    OutTextXY(x0 + w / 2, y0 + 4, headline);

    const int col_name = x0 + 34, col_board = x0 + 220, col_other = x0 + 270, col_total = x0 + 326;
    int y = y0 + 28;
    SetTextJustify(0, 0);
    OutTextXY(col_name, y, "player");
    SetTextJustify(2, 0);
    OutTextXY(col_board, y, "board");
    OutTextXY(col_other, y, "other");
    OutTextXY(col_total, y, "total");
    char text[48];
    int plate = makecol(name_plate_rgb.r, name_plate_rgb.g, name_plate_rgb.b);
    for (int i = 0; i < n; i++) {
        int c = order[i];
        y = y0 + 48 + 18 * i;
        // Each row on a dark plate, in the player's colour, with his sign.
        rectfill(buffer, x0 + 4, y - 1, x0 + w - 5, y + 16, plate);
        draw_player_sign(buffer, c, x0 + 11, y + 7, 12, playerc[c], Black);
        global_color = playerc[c];
        SetTextJustify(2, 0);
        snprintf(text, sizeof text, "%i.", place[i]);
        OutTextXY(col_name - 4, y, text);
        SetTextJustify(0, 0);
        fit_text(font_bold, player[c].name, col_board - 50 - col_name, text, sizeof text);
        OutTextXY(col_name, y, text);
        SetTextJustify(2, 0);
        snprintf(text, sizeof text, "%i", player[c].p);
        OutTextXY(col_board, y, text);
        snprintf(text, sizeof text, "%i", player[c].otr);
        OutTextXY(col_other, y, text);
        snprintf(text, sizeof text, "%i", player[c].p + player[c].otr);
        OutTextXY(col_total, y, text);
    }
    draw_results_record(x0 + 4, y0 + 52 + 18 * n, w - 8, 16);
    global_color = LightGray;
    SetTextJustify(1, 0);
    OutTextXY(x0 + w / 2, y0 + h - 22, "click or press a key");
    SetTextJustify(0, 0);
    frame_changed(x0, y0, w, h);
}

void show_results()
{
    if (ai_test || !buffer) return;
    char headline[SAY_SIZE];
    int tie;
    game_result(headline, sizeof headline, tie);
    results_record_load();
    latch_take_any_key(game_input);
    latch_forget_clicks(game_input);
    for (;;) {
        draw_game_screen();
        draw_results(headline);
        if (blinkmouse()) break;
        if (latch_take_any_key(game_input)) break;
        if (want_to_quit) break;  // the close button: the question comes next
    }
    // Keys still down are not the play-again answer.
    while (keypressed()) readkey();
    latch_forget_key(game_input, KEY_Y);
    latch_forget_key(game_input, KEY_N);
    latch_forget_key(game_input, KEY_ESC);
    // The panel goes: the board shows whole again behind the question.
    clearscr();
    outstr(headline);
    draw_game_screen();
}

// Shows frames until the key is let go, so one press is one request.
static void wait_key_release(int k)
{
    while (key[k]) {
        draw_game_screen();
        blinkmouse();
    }
}

static int square_empty(int x, int y)
{
    return gameboard && gameboard->whatis(x, y) == none;
}

// The keys typed since the last frame, in the order typed (held keys
// repeat): what the first one that asks something of the turn asks, or
// ca_nothing. The keys the turn answers otherwise (Escape, F1, ...) come
// through the input latch.
static cursor_action take_cursor_key()
{
    int action[MAX_HAND];
    int n = piecesowned < MAX_HAND ? piecesowned : MAX_HAND;
    for (int c = 0; c < n; c++) action[c] = is_action_card(player[cplayer].got[c].t);
    cursor_shape shape = {numsq, n, action, square_empty};
    while (keypressed()) {
        cursor_action a = cursor_key(cursor, readkey() >> 8, shape);
        if (a != ca_nothing && a != ca_moved) return a;
    }
    return ca_nothing;
}

// The card the human has chosen so far in his turn (the game's own choice
// is only set by the move he makes).
static int picked;

// A human's move: clicks on the own hand row and the board, or the keys
// of the cursor.
static human_move human_turn()
{
    playertyp& pl = player[cplayer];
    // Keys pressed before the turn (during a computer's move) ask nothing.
    clear_keybuf();
    int last_mx = mouse_x, last_my = mouse_y;
    for (;;) {
        // Moving the mouse takes the cursor to the pointer.
        if (mouse_x != last_mx || mouse_y != last_my) {
            last_mx = mouse_x;
            last_my = mouse_y;
            cursor_to_pixel(cursor, frame_layout(), cplayer, mouse_x, mouse_y);
            cursor.by_key = 0;
        }
        switch (take_cursor_key()) {
            case ca_choose:
                picked = cursor.slot;
                break;
            case ca_play:
                picked = cursor.slot;
                return move_of(picked, -1, -1);
            case ca_place:
                if (!is_action_card(pl.got[picked].t)) return move_of(picked, cursor.x, cursor.y);
                break;
            default: break;
        }
        draw_game_screen();

        // After the quit question or the options dialog the pointer sample
        // is stale: the turn waits for a fresh click instead of acting on it.
        if (quit_requested()) {
            if (askyn("are you shure you want to quit?")) return move_only(mk_quit);
            want_to_quit = 0;
            wait_key_release(KEY_ESC);
            continue;
        }
        if (latch_take_key(game_input, KEY_F1)) {
            show_help();
            continue;
        }
        if (latch_take_key(game_input, KEY_F3)) {
            show_stats();
            continue;
        }
        // Ctrl+Y or Shift+U: make again what was taken back.
        if (latch_take_ctrl_key(game_input, KEY_Y) || latch_take_shift_key(game_input, KEY_U)) {
            wait_key_release(KEY_U);
            wait_key_release(KEY_Y);
            return move_only(mk_make_again);
        }
        // H: the strongest computer player's move, thought out while the
        // screen goes on.
        if (latch_take_key(game_input, KEY_H)) hint_start();
        hint_poll();
        // Ctrl+Z or U: take back the last move.
        if (latch_take_ctrl_key(game_input, KEY_Z) || latch_take_key(game_input, KEY_U)) {
            wait_key_release(KEY_U);
            wait_key_release(KEY_Z);
            return move_only(mk_take_back);
        }
        if (latch_take_key(game_input, KEY_F2) || key[KEY_F2]) {
            int old_w = SCREEN_W, old_h = SCREEN_H;
            sound_options_dlg(nullptr);
            // A screen of another size got a fresh back buffer: the status
            // line is written anew. (The buffer's address tells nothing: a
            // smaller buffer often lands where the old one was.)
            if (SCREEN_W != old_w || SCREEN_H != old_h) outstr(vornastr);
            wait_key_release(KEY_F2);
            latch_forget_key(game_input, KEY_F2);
            continue;
        }
        if (!blinkmouse()) continue;

        // The click is on the frame just shown: its layout tells what is there.
        const screen_layout& l = frame_layout();
        int x, y, slot;
        if (board_square_at(l, moscol, mosrow, x, y)) {
            if (gameboard->whatis(x, y) == none && !is_action_card(pl.got[picked].t))
                return move_of(picked, x, y);
        } else if (hand_slot_at(l, moscol, mosrow, cplayer, slot)) {
            picked = slot;
            cursor.chosen = !is_action_card(pl.got[picked].t);
            if (is_action_card(pl.got[picked].t)) return move_of(picked, -1, -1);
        }
    }
}

int shown_choice()
{
    return cursor.active && picked >= 0 && picked < piecesowned ? picked : choice;
}

void pick_card(int slot)
{
    if (cursor.active && slot >= 0 && slot < piecesowned) picked = slot;
}

human_move screen_ask_move()
{
    // While the turn waits, pointing at an empty square shows what the
    // chosen card would do there.
    preview_on = 1;
    picked = choice;
    cursor_new_turn(cursor, picked, numsq, piecesowned);
    cursor.active = 1;
    human_move r = human_turn();
    cursor.active = 0;
    // The keys typed during the turn are not answers to the questions that
    // may follow (a wild card's element).
    clear_keybuf();
    hint_cancel();
    preview_on = 0;
    return r;
}
