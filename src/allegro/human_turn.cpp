// A human's turn on the game's screen: picking a card and a square with the
// mouse, and the keys a turn answers to.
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
#include "screen.h"
#include "stats_screen.h"
#include "turn.h"
#include "turn_prompt.h"
#include "vorna.h"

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
    int last_mx = pointer_x(), last_my = pointer_y();
    for (;;) {
        // Moving the mouse takes the cursor to the pointer.
        if (pointer_x() != last_mx || pointer_y() != last_my) {
            last_mx = pointer_x();
            last_my = pointer_y();
            cursor_to_pixel(cursor, frame_layout(), cplayer, last_mx, last_my);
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
        turn_prompt_poll();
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
    // The status line says whose turn it is and what to do.
    turn_prompt_begin();
    human_move r = human_turn();
    cursor.active = 0;
    // The keys typed during the turn are not answers to the questions that
    // may follow (a wild card's element).
    clear_keybuf();
    hint_cancel();
    preview_on = 0;
    return r;
}
