// What the game needs from whatever shows it. The rules, the turn flow, the
// cross card and the computer players reach the screen, the pauses, the
// sound and the humans' answers only through game_ui, so a whole game runs
// the same without a screen. The game's window fills it in
// (allegro/screen_front.cpp); vorna-arena and the tests use headless_front,
// which shows nothing, waits for nothing and answers nothing.
#ifndef FRONT_H
#define FRONT_H

struct game_front {
    // A human's move: the front end lets the player pick a card of his
    // hand (it keeps the pick in `choice`) and, for a card that goes on the
    // board, an empty square (x, y). Returns 1 with the move, 0 when the
    // player chose to stop playing, 2 to take back his last move, 3 to make
    // again what was taken back.
    int (*ask_move)(int& x, int& y);
    // A human's answers.
    int (*ask_option)(int count);   // position picked among the first count cross options
    int (*ask_enemy)();             // an opponent's player number
    int (*ask_element)();           // an element, wind .. metal
    int (*ask_season)();            // 0 no change, 1 spring .. 4 winter
    int (*ask_stake)(int max_bet);  // points staked, 0 .. max_bet
    int (*ask_yes_no)(const char* question);  // 1 yes, 0 no

    // The screen.
    void (*clear)();                // the background, then the game anew
    void (*status)(const char* s);  // a text in the status line
    void (*frame)();                // shows the back buffer
    void (*rest)(int ms);           // a pause with the game screen alive
    void (*rest_quiet)(int ms);     // a pause that draws nothing
    // Before a computer player's move is carried out: a frame, and its
    // pause of ms (ai_wait_timing).
    void (*computer_wait)(int ms);
    void (*hands)();                // the hand rows changed: drawn and shown
    // A card was played: the sound of a card of type t at board square
    // (x, y).
    void (*card_sound)(int t, int x, int y);
    // Around each move: before it changes anything, and after, with the
    // square it was placed on (-1, -1 for an action card).
    void (*move_begin)();
    void (*move_done)(int x, int y);
    // A game is being set up (its board side and table are known): the
    // screen fits itself to them. Then it begins; a game ended with the text of its result and the
    // player who won (0 for nobody): the result is shown, and the front
    // end returns 1 when another game is wanted.
    void (*game_setup)();
    void (*game_begin)();
    void (*game_over)(const char* result, int winner);
    int (*play_again)(const char* result);

    // The cross card's wheel: opened over the screen, the needle at angle
    // ang drawn (shown 1) or erased (0), closed with what was under it put
    // back.
    void (*wheel_open)();
    void (*wheel_needle)(double ang, int shown);
    void (*wheel_close)();
};

extern game_front game_ui;
extern const game_front headless_front;

#endif
