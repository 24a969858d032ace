// The front end of games nobody watches (vorna-arena, the tests): it shows
// nothing, waits for nothing and takes no time. Its humans stop playing at
// their first move and answer every question with the first choice.
#include "front.h"

static int no_move(int&, int&) { return 0; }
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
static void nothing_needle(double, int) {}

const game_front headless_front = {
    no_move, first_of, first_enemy, first_element, no_answer, first_of, say_no,
    nothing, nothing_text, nothing, nothing_ms, nothing_ms, nothing_ms, nothing,
    nothing_sound, nothing, nothing_at, nothing, nothing, nothing_over, say_no,
    nothing, nothing_needle, nothing,
};

// Until a front end puts itself in.
game_front game_ui = headless_front;
