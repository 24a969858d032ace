// Turns: a human's or a computer player's move, carried out; the end of a game.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "anim.h"
#include "albgi.h"
#include "draw.h"
#include "frame.h"
#include "fonts.h"
#include "help.h"
#include "dsound.h"
#include "input.h"
#include "marks.h"
#include "preview.h"
#include "qfe.h"
#include "turn.h"
#include "vorna.h"
#include "vorna_ai.h"

ai_move npc_move;
const char* vornastr = "Vorna";

int between(int i, int lo, int hi)
{
    return lo <= i && i <= hi;
}

int board_square_at(int px, int py, int pw, int ph, int nsq, int& x, int& y)
{
    int cw = pw + 6, ch = ph + 6;
    if (!between(px, left, left + nsq * cw - 1) || !between(py, top, top + nsq * ch - 1))
        return 0;
    x = (px - left) / cw;
    y = (py - top) / ch;
    return 1;
}

int hand_slot_at(int px, int py, int pw, int ph, int row_top, int hand, int& slot)
{
    int cw = pw + 6, ch = ph + 6;
    if (!between(px, player_cards_left, player_cards_left + hand * cw - 1) ||
        !between(py, row_top, row_top + ch - 1))
        return 0;
    slot = (px - player_cards_left) / cw;
    return 1;
}

int game_result(char* msg, int size, int& tie)
{
    int best = 0, winner = 0;
    tie = 0;
    for (int c = 1; c <= numplayers; c++) {
        int total = player[c].p + player[c].otr;
        if (total == best) {
            tie = 1;
        } else if (total > best) {
            best = total;
            winner = c;
            tie = 0;
        }
    }
    if (tie)
        snprintf(msg, size, "tied game.");
    else
        snprintf(msg, size, "%.*s wins!", (int)sizeof player[winner].name - 1, player[winner].name);
    return winner;
}

void rank_players(int* order, int* place)
{
    auto total = [](int c) { return player[c].p + player[c].otr; };
    int n = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    for (int i = 0; i < n; i++) order[i] = i + 1;
    // Insertion sort: stable, so equal totals keep player number order.
    for (int i = 1; i < n; i++) {
        int c = order[i], j = i - 1;
        while (j >= 0 && total(order[j]) < total(c)) {
            order[j + 1] = order[j];
            j--;
        }
        order[j + 1] = c;
    }
    for (int i = 0; i < n; i++)
        place[i] = i > 0 && total(order[i]) == total(order[i - 1]) ? place[i - 1] : i + 1;
}

// The results panel: the players ranked, with board points, other points
// and totals, centred on the screen over the final board.
static void draw_results(const char* headline)
{
    int order[MAX_PLAYERS], place[MAX_PLAYERS];
    rank_players(order, place);
    int n = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    int w = 340, h = 78 + 18 * n;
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
    for (int i = 0; i < n; i++) {
        int c = order[i];
        y = y0 + 48 + 18 * i;
        global_color = playerc[c];
        SetTextJustify(2, 0);
        snprintf(text, sizeof text, "%i.", place[i]);
        OutTextXY(col_name - 6, y, text);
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

// A human's move: clicks on the own hand row and the board.
static int human_turn(int& deal_col, int& deal_row)
{
    playertyp& pl = player[cplayer];
    for (;;) {
        draw_game_screen();

        // After the quit question or the options dialog the pointer sample
        // is stale: the turn waits for a fresh click instead of acting on it.
        if (quit_requested()) {
            tiredofplaying = askyn("are you shure you want to quit?");
            if (tiredofplaying) return 0;
            want_to_quit = 0;
            wait_key_release(KEY_ESC);
            continue;
        }
        if (latch_take_key(game_input, KEY_F1)) {
            show_help();
            continue;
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

        int pw = picture_w(), ph = picture_h();
        int x, y, slot;
        if (board_square_at(moscol, mosrow, pw, ph, numsq, x, y)) {
            if (gameboard->whatis(x, y) == none && !is_action_card(pl.got[choice].t)) {
                deal_col = x;
                deal_row = y;
                return 1;
            }
        } else if (hand_slot_at(moscol, mosrow, pw, ph, carddrop + (cplayer - 1) * (ph + 6),
                                piecesowned, slot)) {
            choice = slot;
            if (is_action_card(pl.got[choice].t)) return 1;
        }
    }
}

int try_turn(int& deal_col, int& deal_row)
{
    playertyp& pl = player[cplayer];

    if (pl.ai_func) {
        draw_game_screen();
        blinkmouse();
        offer_quit();
        my_ai_rest = ai_wait_timing;
        pl.ai_func(npc_move, gameboard, cplayer, pl.ai_var);
        deal_col = npc_move.play_x;
        deal_row = npc_move.play_y;
        choice = npc_move.play_card;
        return 1;
    }

    // While the turn waits, pointing at an empty square shows what the
    // chosen card would do there.
    preview_on = 1;
    int r = human_turn(deal_col, deal_row);
    preview_on = 0;
    return r;
}

// Draws the hands and shows a frame.
static void show_hands()
{
    drawplayershand();
    blinkmouse();
}

// Carries out a card from the hand that goes on the board.
static void place_card(int x, int y, char* say)
{
    playertyp& pl = player[cplayer];
    spot& card = pl.got[choice];
    if (card.t == wild) {
        int e = pl.ai_func ? npc_move.wild_choice : getelechoice();
        if (e < wind || e > metal) e = wind;  // a wild only ever becomes an element
        card.t = (ptyp)e;
        snprintf(say, SAY_SIZE, "%s places a wild (%s) at [%i,%i].", pl.name, piecestr[e], x, y);
    } else {
        snprintf(say, SAY_SIZE, "%s places a %s at [%i,%i].", pl.name, piecestr[card.t], x, y);
    }
    gameboard->put_spot(card, x, y);
    do_sound(put_sound_of(card.t), x, y, 255);
    drawcard((char)cplayer, (char)choice);
    nextplayer();
    gamelog->add(say);
}

// Carries out an action card; the same player moves again.
static void play_action(char* say)
{
    playertyp& pl = player[cplayer];
    int t = pl.got[choice].t;
    drawcard((char)cplayer, (char)choice);
    show_hands();
    snprintf(say, SAY_SIZE, "%s plays a %s.", pl.name, piecestr[t]);
    switch (t) {
    case cross:
        actspecial(say);
        break;
    case skip:
        if (playdir == 1 || playdir == -1) playdir *= 2;
        break;
    case reverse:
        playdir = -playdir;
        break;
    case schange:
        doseasonchange(say);
        break;
    case bonus:
        pl.otr += 5;
        break;
    }
    do_sound(put_sound_of(t), numsq / 2, numsq / 2, 255);
    gamelog->add(say);
}

void playgame()
{
    char say[SAY_SIZE];
    tiredofplaying = 0;
    if (gameboard) gameboard->draw();
    outstr(vornastr);
    printf("playgame\n");
    set_mood(5);
    marks_clear(marks);

    while (!tiredofplaying && !gamedone) {
        int x = -1, y = -1;
        if (try_turn(x, y)) {
            int t = player[cplayer].got[choice].t;
            // What the move did is marked on the screen; the unattended games
            // show no screen.
            int marking = gameboard && !ai_test;
            board_snapshot before;
            if (marking) take_snapshot(gameboard, before);
            if (t <= wild) {
                place_card(x, y, say);
            } else {
                play_action(say);
                x = y = -1;
            }
            if (marking) mark_changes(before, gameboard, x, y, ms_count, marks);
        }
        show_hands();
    }
    if (!gamedone) return;

    char msg[SAY_SIZE];
    int tie;
    int winner = game_result(msg, sizeof msg, tie);
    if (!ai_test) set_mood(player[winner].ai_func ? 4 : 3);
    outstr(msg);
    printf("%s\n", msg);

    if (ai_test) {
        tiredofplaying = 0;
        return;
    }
    show_results();
    tiredofplaying = !askyn("do you want to play again?");
}
