// The front end of games nobody watches (vorna-arena, the tests): it shows
// nothing, waits for nothing and takes no time. Its humans stop playing at
// their first move and answer every question with the first choice.
#include "front.h"

static human_move no_move() { return move_only(mk_quit); }
static int first_of(int) { return 0; }
static int first_enemy() { return 0; }
static int first_element() { return 1; }
static int no_answer() { return 0; }
static int say_no(const char*) { return 0; }
static void nothing() {}
static void nothing_text(const char*) {}
static void nothing_ms(int) {}
static void nothing_at(int, int) {}
static void nothing_sound(int, int, int) {}
static void nothing_over(const char*, int) {}
static void no_spin(const spin_report&) {}
static void no_gamble(const gamble_report&) {}
static void no_double(const double_report&) {}
static void no_note(const computer_note&) {}
static void no_look(const look_cue&) {}

// Constant: other files' start-up code may copy it.
static constexpr game_front make_headless()
{
    game_front f{};
    f.ask.move = no_move;
    f.ask.option = first_of;
    f.ask.enemy = first_enemy;
    f.ask.element = first_element;
    f.ask.season = no_answer;
    f.ask.stake = first_of;
    f.ask.yes_no = say_no;

    f.show.redraw = nothing;
    f.show.status = nothing_text;
    f.show.hands = nothing;
    f.show.card_sound = nothing_sound;
    f.show.move_begin = nothing;
    f.show.move_done = nothing_at;
    f.show.spin = no_spin;
    f.show.gamble = no_gamble;
    f.show.double_or_nothing = no_double;
    f.show.chance_result = nothing_text;
    f.show.computer_move = no_note;
    f.show.look = no_look;
    f.show.console = nothing_text;

    f.wait.computer = nothing_ms;

    f.life.fit = nothing;
    f.life.begin = nothing;
    f.life.over = nothing_over;
    f.life.again = say_no;
    return f;
}

const game_front headless_front = make_headless();

// Until a front end puts itself in.
game_front game_ui = headless_front;
