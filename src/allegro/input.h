// Presses of the mouse buttons and of the keys the game answers to, caught
// as they happen by the library's input callbacks, so that a press and its
// release between two frames still count, once, however late the next
// frame comes.
#ifndef INPUT_H
#define INPUT_H

#define LATCH_CLICKS 16   // presses kept until a frame takes them
#define LATCH_KEYS 128    // scancodes the latch counts (Allegro's KEY_MAX is below)

// What the callbacks gathered and the frames have not taken yet. Plain data,
// written by the input thread (one writer per field) and read by the game.
struct input_latch {
    volatile int click_x[LATCH_CLICKS];
    volatile int click_y[LATCH_CLICKS];
    volatile unsigned click_in;    // presses seen (the input thread's count)
    volatile unsigned click_out;   // presses taken (the game's count)
    volatile int buttons;          // buttons down as of the last event
    volatile unsigned key_in[LATCH_KEYS];   // presses of each key seen
    volatile unsigned key_out[LATCH_KEYS];  // and taken
    volatile int key_down[LATCH_KEYS];      // down now: a repeat is no press
    volatile unsigned ctrl_in[LATCH_KEYS];  // presses made with a Ctrl key down
    volatile unsigned ctrl_out[LATCH_KEYS]; // and taken
    volatile unsigned shift_in[LATCH_KEYS];  // presses made with a Shift key down
    volatile unsigned shift_out[LATCH_KEYS]; // and taken
    volatile unsigned any_in, any_out;      // presses of any key
};

extern input_latch game_input;

// The events as the callbacks hand them on. A button goes down: its press
// is kept with the pointer position (x, y). `buttons` holds the bits of the
// buttons down after the event (1 left, 2 right, 4 middle).
void latch_mouse_event(input_latch& l, int buttons, int x, int y);
// A key event: the scancode, with 0x80 set for a release.
void latch_key_event(input_latch& l, int scancode);

// Takes the oldest press not taken yet: 1 and its position, or 0.
int latch_take_click(input_latch& l, int& x, int& y);
// Takes one press of key k: 1 if there was one, else 0.
int latch_take_key(input_latch& l, int k);
// Takes one press of key k made while a Ctrl key was down (Ctrl+k): 1 if
// there was one, else 0. The plain presses of k are taken with it.
int latch_take_ctrl_key(input_latch& l, int k);
// The same for Shift+k.
int latch_take_shift_key(input_latch& l, int k);
// 1 if a press of key k waits to be taken (it is not taken).
int latch_peek_key(const input_latch& l, int k);
// Takes the presses of every key: 1 if there were any, else 0.
int latch_take_any_key(input_latch& l);
// Drops what was caught (of one key; of the mouse).
void latch_forget_key(input_latch& l, int k);
void latch_forget_clicks(input_latch& l);
// Drops every key press and click caught so far.
void latch_forget_all(input_latch& l);

// Where the pointer is, as the mouse driver last saw it. The library's
// mouse_x and mouse_y are brought up to date only as it handles a mouse
// event, and not while the pointer is held still for a copy to the screen
// (scare_mouse_area, which the frame step uses whenever something away
// from the pointer changes): a move whose only event comes then (one jump,
// or the last step of a slow move) would not be seen there until the mouse
// moved again. Everything that follows the pointer reads these.
int pointer_x();
int pointer_y();

// Hooks the latch of the running game (game_input) to the library's mouse
// and keyboard callbacks; after install_mouse and install_keyboard.
void install_input_latch();
// 1 once install_input_latch has run.
int input_latched();

#endif
