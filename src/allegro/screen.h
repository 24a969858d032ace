// The game's window: start-up, the main loop, pauses, the prompts and what
// every part of the screen shares.
#ifndef GAME_SCREEN_H
#define GAME_SCREEN_H

#include "vorna.h"

extern int want_to_quit;  // set by the window's close button
extern const char* vornastr;  // the title shown in the status line

// The clock, advanced by 10 every 10 ms by ten_ms_counter (game_clock.h):
// the squares' animations, the pauses and everything timed on the screen go
// by it.
extern volatile int ms_count;

// Whether someone watches the games: not in the unattended test mode, which
// shows only its summary. Games nobody watches are not drawn, played out,
// heard or saved, and nobody is asked anything.
int someone_watching();

void ten_ms_counter();
void my_close_button_callback();
// Runs the whole program; the entry point in main.cpp only calls this.
int vorna_main(int argc, char** argv);
void endprog(const char* s);
void clearscr();
void game_rest(int ms);
void game_rest_nodraw(int ms);
// A computer player's pause before its move: game_rest, cut short while
// Space is held down.
void ai_rest(int ms);

// The prompts (prompts.cpp).
int pick_enemy();
int getelechoice();
int askseason();
int askyn(const char* s);
// The yes/no box over the game screen (game_behind 1: the game goes on
// behind it) or over something else the back buffer holds, a dialog say
// (0: only the box is drawn). 1 for yes, 0 for no.
int askyn_behind(const char* s, int game_behind);
// 1 (taken) when Escape was pressed or the close button used since the last
// look.
int quit_requested();
// Asks "are you shure you want to quit?": yes ends the run there with
// "bye.", no goes on where the game was. game_behind as for askyn_behind.
void ask_quit(int game_behind = 1);
// Outside a human's turn (computer players' turns, pauses, dialogs): on
// Escape or the close button, the quit question (ask_quit).
void offer_quit();

// Computer-player test mode. Returns 1 when the results were written (or
// the player stopped the test), 0 when ai_results.txt could not be written.
int run_ai_test();

// Graphics set-up, drawing, pointer and screenshots.
struct BITMAP;
struct DATAFILE;
extern DATAFILE* sprites;
extern BITMAP* buffer;
extern BITMAP* vorna_splash;
extern BITMAP* vorna_play_arrow;
extern BITMAP* mouse_arrow;
extern const int msize;

int getimages();
void check_scale();
void reinit_graphics();

// (x, y): the cell's top left in pixels; (bx, by): the board column and row
// a due sound cue plays at, -1 for a card that is not on the board.
// The game screen into the back buffer: board, hand rows, log.
void draw_game_screen();
// look: how it looks and sounds (square_looks.h), null for a bare card.
struct spot_look;
void draw_spot(const spot* s, spot_look* look, int x, int y, int bx = -1, int by = -1);
void drawplayershand();
void outstr(const char* s);

extern int mosbut, moscol, mosrow;
extern int do_scr_shot;
int blinkmouse();
void check_screen_shot();

#endif
