// Questions to the players: season change, opponents, elements, yes or no.
// A computer player is never asked: its answers come from the move it
// prepared (npc_move).
#include <allegro.h>
#include <stdio.h>

#include "adime.h"
#include "albgi.h"
#include "dsound.h"
#include "frame.h"
#include "help.h"
#include "input.h"
#include "qfe.h"
#include "quit_signal.h"
#include "savegame.h"
#include "turn.h"
#include "screen.h"
#include "vorna.h"

// The season card of a human: each entry says what its season does.
int askseason()
{
    int sc = 0;
    char format[400];
    snprintf(format, sizeof format,
             "%%list[,No Change;Spring: %s;Summer: %s;Fall: %s;Winter: %s]"
             "%%buttonrow[OK;CTRL+O;ENTER]",
             season_help[1], season_help[2], season_help[3], season_help[4]);
    adime_lowlevel_dialogf("Season Change", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 250, format, &sc,
                           ok_adime);
    return sc;
}

int pick_enemy()
{
    char* names[MAX_PLAYERS];
    int n = 0;
    for (int c = 1; c <= numplayers; c++)
        if (c != cplayer) names[n++] = player[c].name;
    int pos = 0;
    adime_lowlevel_dialogf("which player?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 200,
                           "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pos, names, n, ok_adime);
    if (pos < 0 || pos >= n) pos = 0;
    return enemy_at(pos, cplayer);
}

int getelechoice()
{
    char* names[7];
    for (int t = wind; t <= metal; t++) names[t - wind] = (char*)piecestr[t];
    int pos = 0;
    adime_lowlevel_dialogf("Element", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
                           "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pos, names, 7, ok_adime);
    if (pos < 0 || pos > 6) pos = 0;
    return pos + 1;
}

int askyn_answer_at(int px, int py, int cx, int cy)
{
    if (!between(px, cx - 80, cx + 80) || !between(py, cy + 20, cy + 35)) return -1;
    return px < cx ? 1 : 0;
}

int askyn(const char* s)
{
    int cx = SCREEN_W / 2, cy = SCREEN_H / 2;
    BITMAP* saved = create_bitmap(287, 107);
    if (saved) blit(buffer, saved, cx - 140, cy - 50, 0, 0, 287, 107);

    // Keys typed before the question (a name with a y in it) answer nothing.
    latch_forget_key(game_input, KEY_Y);
    latch_forget_key(game_input, KEY_N);
    latch_forget_clicks(game_input);  // clicks before the question answer nothing
    int answer = -1;
    while (answer < 0) {
        leave_if_signalled();  // no one is there to answer
        check_sound();
        if (vorna_splash) {
            blit(vorna_splash, buffer, cx + 140, cy - 44, cx + 140, cy - 44, 6, 100);
            blit(vorna_splash, buffer, cx - 134, cy + 51, cx - 134, cy + 51, 280, 6);
        }
        // The game screen is drawn again where the shadow goes, so that the
        // shadow does not darken itself frame by frame.
        frame_redraw_area(cx + 140, cy - 44, 7, 100);
        frame_redraw_area(cx - 134, cy + 51, 281, 6);
        if (gameboard) draw_game_screen();  // none yet in the set-up dialogs

        set_trans_blender(90, 90, 90, 90);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        int shadow = makecol(20, 20, 20);
        rectfill(buffer, cx + 140, cy - 44, cx + 146, cy + 50, shadow);
        rectfill(buffer, cx - 134, cy + 51, cx + 146, cy + 56, shadow);
        solid_mode();

        rectfill(buffer, cx - 140, cy - 50, cx + 140, cy + 50, Purple);
        global_color = White;
        SetTextJustify(1, 0);
        OutTextXY(cx, cy - 45, s);
        rectfill(buffer, cx - 140, cy - 30, cx + 140, cy + 50, BluishPurple);
        rectfill(buffer, cx - 80, cy + 20, cx - 2, cy + 35, LightGray);
        rectfill(buffer, cx + 2, cy + 20, cx + 80, cy + 35, LightGray);
        SetTextJustify(1, 1);
        OutTextXY(cx - 42, cy + 27, "yes");
        OutTextXY(cx + 42, cy + 27, "no");
        rect(buffer, cx - 138, cy - 48, cx + 138, cy + 48, White);
        frame_changed(cx - 140, cy - 50, 287, 107);

        if (latch_take_key(game_input, KEY_Y) || key[KEY_Y]) answer = 1;
        if (latch_take_key(game_input, KEY_N) || key[KEY_N]) answer = 0;
        if (blinkmouse()) {
            int a = askyn_answer_at(moscol, mosrow, cx, cy);
            if (a >= 0) answer = a;
        }
    }

    if (saved) {
        blit(saved, buffer, 0, 0, cx - 140, cy - 50, 287, 107);
        destroy_bitmap(saved);
    }
    // What the game screen showed under the box may have moved on meanwhile.
    frame_redraw_area(cx - 140, cy - 50, 287, 107);
    latch_forget_key(game_input, KEY_ESC);  // pressed again while asked
    return answer;
}

int quit_requested()
{
    int esc = latch_take_key(game_input, KEY_ESC);
    return esc || want_to_quit;
}

void ask_quit()
{
    leave_if_signalled();
    if (askyn("are you shure you want to quit?")) {
        tiredofplaying = 1;
        save_game();
        free_game();
        endprog("bye.");
    }
    want_to_quit = 0;
}

void offer_quit()
{
    if (ai_test || !quit_requested()) return;
    ask_quit();
}
