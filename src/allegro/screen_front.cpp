// The game on its window: what the rules and the turn flow ask of game_ui,
// answered with the screen, the dialogs, the sound and the pauses.
#include <allegro.h>
#include <stdio.h>

#include "adime.h"
#include "anim.h"
#include "chance_show.h"
#include "cross.h"
#include "spinwheel.h"
#include "square_looks.h"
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
#include "settings.h"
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

// The unattended test mode shows only its summary: nobody watches its
// games, so nothing of them is drawn, played out, heard or saved.
int someone_watching()
{
    return !ai_test;
}

// The background anew, and the game drawn over it at once, so that no part
// of a dialog or of the wheel stays behind. The status line keeps its text.
static void clear_screen()
{
    if (!someone_watching()) return;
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

// The frame step, not just the frame: the wheel and the gambles are paced
// by its pause, and a click meanwhile is taken off and asks for nothing.
static void frame_step()
{
    blinkmouse();
}

static const chance_stage screen_stage = {
    outstr, frame_step, game_rest, game_rest_nodraw, wheel_open, wheel_needle, wheel_close,
};

static void show_spin(const spin_report& r)
{
    if (someone_watching()) play_spin(screen_stage, r, fast_spinner);
}

static void show_gamble(const gamble_report& r)
{
    if (someone_watching()) play_gamble(screen_stage, r);
}

static void show_double(const double_report& r)
{
    if (someone_watching()) play_double(screen_stage, r);
}

static void show_chance_result(const char* line)
{
    if (someone_watching()) play_chance_result(screen_stage, line);
}

static void show_computer_move(const computer_note& n)
{
    if (!someone_watching()) return;
    char msg[200];
    snprintf(msg, sizeof msg, "%s Move %i (of %i) to %i,%i", n.kind, n.slot, n.hand, n.x, n.y);
    outstr(msg);
}

// The console is standard output.
static void console(const char* line)
{
    printf("%s\n", line);
}

// A computer player's turn: the screen as it stands, the quit question on
// Escape, then its pause (none in the unattended test mode).
static void computer_wait(int ms)
{
    draw_game_screen();
    blinkmouse();
    offer_quit();
    if (someone_watching()) ai_rest(ms);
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
    marking = gameboard && someone_watching();
    if (marking) take_snapshot(gameboard, before_move);
}

static void move_done(int x, int y)
{
    if (marking) mark_changes(before_move, gameboard, x, y, ms_count, marks);
    marking = 0;
}

static void game_begin()
{
    if (gameboard) draw_board(*gameboard);
    outstr(vornastr);
    set_mood(5);
    marks_clear(marks);
}

// A game with a human at the table goes into the players' record.
static void note_in_history()
{
    if (!someone_watching() || replaying_game()) return;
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
    if (someone_watching()) set_mood(player[winner].ai_func ? 4 : 3);
    note_in_history();
    outstr(result);
}

static int play_again(const char*)
{
    show_results();
    return askyn("do you want to play again?");
}

// Constant: other files' start-up code may copy it.
static constexpr game_front make_screen_front()
{
    game_front f{};
    f.ask.move = screen_ask_move;
    f.ask.option = ask_option;
    f.ask.enemy = pick_enemy;
    f.ask.element = getelechoice;
    f.ask.season = askseason;
    f.ask.stake = ask_stake;
    f.ask.yes_no = askyn;

    f.show.redraw = clear_screen;
    f.show.status = outstr;
    f.show.hands = show_hands;
    f.show.card_sound = card_sound;
    f.show.move_begin = move_begin;
    f.show.move_done = move_done;
    f.show.spin = show_spin;
    f.show.gamble = show_gamble;
    f.show.double_or_nothing = show_double;
    f.show.chance_result = show_chance_result;
    f.show.computer_move = show_computer_move;
    f.show.look = take_look;
    f.show.console = console;

    f.wait.computer = computer_wait;

    f.life.fit = check_scale;
    f.life.begin = game_begin;
    f.life.over = game_over;
    f.life.again = play_again;
    return f;
}

const game_front screen_front = make_screen_front();
