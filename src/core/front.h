// What the game needs from whatever shows it: the whole contract between the
// rules and a front end, in one place.
//
// The rules, the turn flow, the cross card and the computer players decide
// everything themselves (every random draw included) and reach the screen,
// the pauses, the sound, the console and the humans' answers only through
// game_ui. What they hand over is a question, or a report of what happened
// for the front end to show as it likes; no answer of the front end but the
// humans' changes the game. So a whole game runs the same without a screen.
//
// The game's window fills game_ui in (allegro/screen_front.cpp); vorna-arena
// and the tests use headless_front, which shows nothing, waits for nothing
// and answers nothing. Both fill every member by name; a test walks them.
#ifndef FRONT_H
#define FRONT_H

// A human's answer when it is his turn.
enum move_kind {
    mk_play,        // the card in slot, on square (x, y) if it goes on the board
    mk_quit,        // he stopped playing
    mk_take_back,   // take back his last move (and every move since)
    mk_make_again,  // make again what was taken back
};

struct human_move {
    move_kind kind;
    int slot;  // hand slot of the card played
    int x, y;  // the square; -1, -1 for an action card
};

inline human_move move_of(int slot, int x, int y) { return {mk_play, slot, x, y}; }
inline human_move move_only(move_kind k) { return {k, 0, -1, -1}; }

// A spin of the cross card as it went: the needle starts at start_angle
// and turns 0.3 a step; before step i the wheel rests first_pause + i ms
// (fewer for a quick spinner); after step i the status line names row
// rows[i] of spinner_list. The last row named is the outcome.
#define SPIN_MAX_STEPS 110
struct spin_report {
    double start_angle;
    int first_pause;
    int steps;  // 1 .. SPIN_MAX_STEPS
    unsigned char rows[SPIN_MAX_STEPS];
    int outcome;
};

// The point gamble as it went: fifty draws, the last one the prize, each
// shown a little longer than the one before.
#define GAMBLE_DRAWS 50
struct gamble_report {
    int draws[GAMBLE_DRAWS];
    int prize;
};

// Double or nothing as it went: a stake of 0 asks for no flips (a human's
// is mocked); otherwise the word flips `flips` times from "lose", so it ends
// on "win" exactly when won.
struct double_report {
    int stake;
    int flips;
    int won;
    int human;
};

// A computer player's move as it decided it, for the status line: the kind
// of player, the hand slot of the hand of `hand` cards it plays and the
// square (-1, -1 for an action card).
struct computer_note {
    const char* kind;
    int slot, hand;
    int x, y;
};

// How a square of the game board or a card of a hand is to look and sound
// from now on, told as it changes so that the front end times it from then.
// The board reports the changes of the game board only (a trial board or a
// copy of the game tells nothing); the hands report their deals.
struct aspath;  // an animation path (anim.h)
enum look_place {
    lp_square,       // square (x, y) of the game board
    lp_card,         // the card in slot x of player y's hand
    lp_hands_traded  // players x and y traded hands: each card keeps its look
};
struct look_cue {
    look_place place;
    int x, y;
    const aspath* path;  // the animation it starts; null: the one it shows goes on
    int sound;           // 1: its pending sound becomes the one below; 0: it stays
    int sample;          // sample number, -1 for none (a pending one is dropped)
    int delay;           // ms from now
    int vol;             // 0..255
};

struct game_front {
    // What the humans are asked.
    struct questions {
        human_move (*move)();           // his move, when it is his turn
        int (*option)(int count);       // position picked among the first count cross options
        int (*enemy)();                 // an opponent's player number
        int (*element)();               // an element, wind .. metal
        int (*season)();                // 0 no change, 1 spring .. 4 winter
        int (*stake)(int max_bet);      // points staked, 0 .. max_bet
        int (*yes_no)(const char* question);  // 1 yes, 0 no
    } ask;

    // What happened, to be shown.
    struct showing {
        void (*redraw)();                 // the background, then the game anew
        void (*status)(const char* s);    // a text in the status line
        void (*hands)();                  // the hand rows changed
        // A card was played: the sound of a card of type t at board square
        // (x, y).
        void (*card_sound)(int t, int x, int y);
        // Around each move: before it changes anything, and after, with the
        // square it was placed on (-1, -1 for an action card).
        void (*move_begin)();
        void (*move_done)(int x, int y);
        void (*spin)(const spin_report& r);
        // The gambles, shown before their points are given.
        void (*gamble)(const gamble_report& r);
        void (*double_or_nothing)(const double_report& r);
        // A line that ends a game of chance, once its points are given.
        void (*chance_result)(const char* line);
        void (*computer_move)(const computer_note& n);
        // A square or a hand's card changed how it looks.
        void (*look)(const look_cue& c);
        // A line for the console: the log, the seed, the game's progress.
        void (*console)(const char* line);
    } show;

    // The game's pauses.
    struct waiting {
        // Before a computer player's move is worked out: its pause of ms
        // (ai_wait_timing).
        void (*computer)(int ms);
    } wait;

    // A game's life.
    struct life {
        // A game is being set up (its board side and table are known): the
        // front end fits itself to them.
        void (*fit)();
        void (*begin)();  // it begins, or begins anew after a take back
        // It ended with the text of its result and the player who won (0
        // for nobody).
        void (*over)(const char* result, int winner);
        int (*again)(const char* result);  // 1 when another game is wanted
    } life;
};

extern game_front game_ui;
extern const game_front headless_front;

#endif
