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
#include "fonts.h"
#include "input.h"
#include "layout.h"
#include "pointer.h"
#include "qfe.h"
#include "quit_signal.h"
#include "savegame.h"
#include "turn.h"
#include "screen.h"
#include "vorna.h"
#include "yesno_box.h"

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
    // With one other player there is nothing to ask.
    if (n == 1) return enemy_at(0, cplayer);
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

int askyn_behind(const char* s, int game_behind)
{
    if (!buffer) return 0;
    const screen_layout& l = frame_layout();
    yesno_box b = yesno_box_for(l, text_length(font_bold, s ? s : ""));
    // What lies under the box and its shadow, put back when it goes.
    int aw = b.w + b.shadow, ah = b.h + b.shadow;
    BITMAP* saved = create_bitmap(aw, ah);
    if (saved) blit(buffer, saved, b.x, b.y, 0, 0, aw, ah);
    int x1 = b.x + b.w - 1, y1 = b.y + b.h - 1;

    // Keys typed before the question (a name with a y in it) answer nothing.
    static const int keys[] = {KEY_Y, KEY_N, KEY_LEFT, KEY_RIGHT, KEY_TAB, KEY_ENTER, KEY_ENTER_PAD};
    for (int k : keys) latch_forget_key(game_input, k);
    latch_forget_clicks(game_input);  // clicks before the question answer nothing
    int answer = -1;
    int picked = -1;  // the button the arrows lit: 1 yes, 0 no; Enter takes it
    while (answer < 0) {
        leave_if_signalled();  // no one is there to answer
        check_sound();
        // Under the translucent shadow, what was there before it, so that
        // the shadow does not darken itself frame by frame.
        if (saved) {
            blit(saved, buffer, b.w - 1, 0, x1, b.y, b.shadow + 1, ah);
            blit(saved, buffer, 0, b.h, b.x, y1 + 1, aw, b.shadow);
        }
        // Over the game, its screen goes on behind the box; over anything
        // else (a dialog), nothing but the box is drawn.
        if (game_behind && gameboard) {
            frame_redraw_area(x1, b.y, b.shadow + 1, ah);
            frame_redraw_area(b.x, y1 + 1, aw, b.shadow);
            draw_game_screen();
        }
        draw_yesno_box(b, s, picked);

        if (latch_take_key(game_input, KEY_Y) || key[KEY_Y]) answer = 1;
        if (latch_take_key(game_input, KEY_N) || key[KEY_N]) answer = 0;
        if (latch_take_key(game_input, KEY_LEFT)) picked = 1;
        if (latch_take_key(game_input, KEY_RIGHT)) picked = 0;
        if (latch_take_key(game_input, KEY_TAB)) picked = picked == 1 ? 0 : 1;
        if ((latch_take_key(game_input, KEY_ENTER) || latch_take_key(game_input, KEY_ENTER_PAD)) &&
            picked >= 0)
            answer = picked;
        if (blinkmouse()) {
            int a = yesno_answer_at(b, moscol, mosrow);
            if (a >= 0) answer = a;
        }
    }

    if (saved) {
        blit(saved, buffer, 0, 0, b.x, b.y, aw, ah);
        destroy_bitmap(saved);
    }
    // The box goes from the screen at once, whatever comes next (a dialog
    // drawn straight on the screen, say); over the game, what its screen
    // showed under the box may have moved on meanwhile.
    frame_changed(b.x, b.y, aw, ah);
    show_frame();
    if (game_behind) frame_redraw_area(b.x, b.y, aw, ah);
    latch_forget_key(game_input, KEY_ESC);  // pressed again while asked
    return answer;
}

int askyn(const char* s)
{
    return askyn_behind(s, 1);
}

int quit_requested()
{
    int esc = latch_take_key(game_input, KEY_ESC);
    return esc || want_to_quit;
}

void ask_quit(int game_behind)
{
    leave_if_signalled();
    if (askyn_behind("are you shure you want to quit?", game_behind) && save_at_quit()) {
        tiredofplaying = 1;
        free_game();
        endprog("bye.");
    }
    want_to_quit = 0;
}

void offer_quit()
{
    if (!someone_watching() || !quit_requested()) return;
    ask_quit();
}
