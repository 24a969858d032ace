// The game on its window: what the rules and the turn flow ask of game_ui,
// answered with the screen, the dialogs, the sound and the pauses.
#include <allegro.h>
#include <stdio.h>

#include "adime.h"
#include "anim.h"
#include "cross.h"
#include "spinwheel.h"
#include "draw.h"
#include "dsound.h"
#include "front.h"
#include "human_turn.h"
#include "marks.h"
#include "qfe.h"
#include "layout.h"
#include "screen.h"
#include "screen_front.h"
#include "history.h"
#include "past_games.h"
#include "paths.h"
#include "replay.h"
#include "results_panel.h"
#include "vorna.h"

static int ask_option(int count)
{
    int pos = 0;
    adime_lowlevel_dialogf("wacha want?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 240,
                           "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pos, (char**)cross_menu, count,
                           ok_adime);
    return pos;
}

static int ask_stake(int max_bet)
{
    char edit[80];
    stake_format(edit, sizeof edit, max_bet);
    int stake = 0;
    adime_lowlevel_dialogf("How much do you want to bet?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE,
                           200, edit, &stake, ok_adime);
    return stake;
}

// The background anew, and the game drawn over it at once, so that no part
// of a dialog or of the wheel stays behind. The status line keeps its text.
static void clear_screen()
{
    BITMAP* status = nullptr;
    if (buffer) {
        int top = frame_layout().status_h;
        status = create_bitmap(buffer->w, top);
        if (status) blit(buffer, status, 0, 0, 0, 0, buffer->w, top);
    }
    clearscr();
    draw_game_screen();
    if (status) {
        blit(status, buffer, 0, 0, 0, 0, status->w, status->h);
        destroy_bitmap(status);
    }
}

// The whole frame step, not just the frame: the wheel and the gambles are
// paced by its pause, and a click meanwhile is taken off and asks for
// nothing.
static void front_frame()
{
    blinkmouse();
}

// A computer player's turn: the screen as it stands, the quit question on
// Escape, then its pause (none in the unattended test mode).
static void computer_wait(int ms)
{
    draw_game_screen();
    blinkmouse();
    offer_quit();
    if (!ai_test) ai_rest(ms);
}

// Draws the hands and shows a frame.
static void show_hands()
{
    drawplayershand();
    blinkmouse();
}

static void card_sound(int t, int x, int y)
{
    do_sound(put_sound_of(t), x, y, 255);
}

// What a move did is marked on the screen; the unattended games show no
// screen and mark nothing.
static board_snapshot before_move;
static int marking;

static void move_begin()
{
    marking = gameboard && !ai_test;
    if (marking) take_snapshot(gameboard, before_move);
}

static void move_done(int x, int y)
{
    if (marking) mark_changes(before_move, gameboard, x, y, ms_count, marks);
    marking = 0;
}

static void game_begin()
{
    if (gameboard) gameboard->draw();
    outstr(vornastr);
    set_mood(5);
    marks_clear(marks);
}

// A game with a human at the table goes into the players' record.
static void note_in_history()
{
    if (ai_test || replaying_game()) return;
    int humans = 0;
    for (int s = 1; s <= numplayers; s++) humans += !player[s].ai_func;
    if (!humans) return;
    std::string note;
    history_append(state_file(HISTORY_FILE_NAME).c_str(), history_of_current_game(), note);
    if (!note.empty()) {
        fprintf(stderr, "vorna: %s\n", note.c_str());
        gamelog->add(note.c_str());
    }
}

static void game_over(const char* result, int winner)
{
    if (!ai_test) set_mood(player[winner].ai_func ? 4 : 3);
    note_in_history();
    outstr(result);
}

static int play_again(const char*)
{
    show_results();
    return askyn("do you want to play again?");
}

const game_front screen_front = {
    screen_ask_move, ask_option, pick_enemy, getelechoice, askseason, ask_stake, askyn,
    clear_screen, outstr, front_frame, game_rest, game_rest_nodraw, computer_wait, show_hands,
    card_sound, move_begin, move_done, check_scale, game_begin, game_over, play_again,
    wheel_open, wheel_needle, wheel_close,
};
