// The input latch: presses caught by the library's callbacks as they happen.
#include <allegro.h>
#include <allegro/internal/aintern.h>  // _mouse_x, _mouse_y: the driver's own position

#include "input.h"

// Turns input callbacks into counts that frames can consume later. The callbacks raise the "in"
// counts and the taking functions move the "out" counts after them, so a difference between the
// two means presses are waiting. Clicks also keep their positions in a ring.
input_latch game_input;
static int latch_installed = 0;

void latch_mouse_event(input_latch& l, int buttons, int x, int y)
{
    // Only buttons that were up before count: with left held (1) and right going down, 3 & ~1
    // leaves 2. A release leaves 0 and queues nothing.
    int pressed = buttons & ~l.buttons;
    l.buttons = buttons;
    if (!pressed) return;
    // A full queue drops the newest press: the game is far behind anyway.
    if (l.click_in - l.click_out >= LATCH_CLICKS) return;
    unsigned i = l.click_in % LATCH_CLICKS;
    l.click_x[i] = x;
    l.click_y[i] = y;
    // Raised only after the position is stored, since this count is what shows the slot to the
    // reader.
    l.click_in = l.click_in + 1;
}

void latch_key_event(input_latch& l, int scancode)
{
    int k = scancode & 0x7f;
    if (scancode & 0x80) {
        l.key_down[k] = 0;
        return;
    }
    if (l.key_down[k]) return;  // the key repeats while held: one press
    l.key_down[k] = 1;
    // A press with Ctrl or Shift down counts here as well as in its own count below.
    l.key_in[k] = l.key_in[k] + 1;
    if (l.key_down[KEY_LCONTROL] || l.key_down[KEY_RCONTROL]) l.ctrl_in[k] = l.ctrl_in[k] + 1;
    if (l.key_down[KEY_LSHIFT] || l.key_down[KEY_RSHIFT]) l.shift_in[k] = l.shift_in[k] + 1;
    l.any_in = l.any_in + 1;
}

int latch_take_click(input_latch& l, int& x, int& y)
{
    if (l.click_out == l.click_in) return 0;
    unsigned i = l.click_out % LATCH_CLICKS;
    x = l.click_x[i];
    y = l.click_y[i];
    l.click_out = l.click_out + 1;
    return 1;
}

int latch_take_key(input_latch& l, int k)
{
    if (k < 0 || k >= LATCH_KEYS || l.key_out[k] == l.key_in[k]) return 0;
    l.key_out[k] = l.key_out[k] + 1;
    return 1;
}

int latch_peek_key(const input_latch& l, int k)
{
    return k >= 0 && k < LATCH_KEYS && l.key_out[k] != l.key_in[k];
}

int latch_take_any_key(input_latch& l)
{
    if (l.any_out == l.any_in) return 0;
    // The counts of the single keys stay as they are, so each press can still be taken by its key.
    l.any_out = l.any_in;
    return 1;
}

void latch_forget_key(input_latch& l, int k)
{
    if (k < 0 || k >= LATCH_KEYS) return;
    l.key_out[k] = l.key_in[k];
    l.ctrl_out[k] = l.ctrl_in[k];
    l.shift_out[k] = l.shift_in[k];
}

void latch_forget_clicks(input_latch& l)
{
    l.click_out = l.click_in;
}

void latch_forget_all(input_latch& l)
{
    for (int k = 0; k < LATCH_KEYS; k++) latch_forget_key(l, k);
    l.any_out = l.any_in;
    l.click_out = l.click_in;
}

int latch_take_ctrl_key(input_latch& l, int k)
{
    if (k < 0 || k >= LATCH_KEYS || l.ctrl_out[k] == l.ctrl_in[k]) return 0;
    // Both counts catch up, or the same press would be taken again as a plain k. Ask for the
    // combination before the plain key, which would otherwise take the press first.
    l.ctrl_out[k] = l.ctrl_in[k];
    l.key_out[k] = l.key_in[k];
    return 1;
}

int latch_take_shift_key(input_latch& l, int k)
{
    if (k < 0 || k >= LATCH_KEYS || l.shift_out[k] == l.shift_in[k]) return 0;
    l.shift_out[k] = l.shift_in[k];
    l.key_out[k] = l.key_in[k];
    return 1;
}

int pointer_x()
{
    // The volatile read fetches the position anew on each call, as the driver changes it behind
    // the compiler's back.
    return *(volatile int*)&_mouse_x;
}

int pointer_y()
{
    return *(volatile int*)&_mouse_y;
}

static void mouse_event(int flags)
{
    // A press is kept where the pointer is (mouse_x may be held).
    if (flags & (MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_RIGHT_DOWN | MOUSE_FLAG_MIDDLE_DOWN |
                 MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MIDDLE_UP))
        latch_mouse_event(game_input, mouse_b, pointer_x(), pointer_y());
}
END_OF_STATIC_FUNCTION(mouse_event)

static void key_event(int scancode)
{
    latch_key_event(game_input, scancode);
}
END_OF_STATIC_FUNCTION(key_event)

void install_input_latch()
{
    LOCK_VARIABLE(game_input);
    LOCK_FUNCTION(mouse_event);
    LOCK_FUNCTION(key_event);
    // Set before the callback is hooked, so a button already held is not taken for a new press.
    game_input.buttons = mouse_b;
    mouse_callback = mouse_event;
    // The dialogs follow the pointer the same way.
    gui_mouse_x = pointer_x;
    gui_mouse_y = pointer_y;
    keyboard_lowlevel_callback = key_event;
    latch_installed = 1;
}

int input_latched()
{
    return latch_installed;
}
