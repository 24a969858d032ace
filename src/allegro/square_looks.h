// How the squares of the board and the cards of the hands look and sound:
// the animation step each shows and the sound it waits to make, kept as the
// game tells them (game_ui.show.look) and timed by the clock.
#ifndef SQUARE_LOOKS_H
#define SQUARE_LOOKS_H

#include "front.h"
#include "vorna.h"

struct aspath;

struct spot_look {
    const aspath* frame;  // current animation step, or null
    int time_chk;         // ms_count when the current step began
    int do_sound;         // pending sample number, -1 for none
    int sound_time_chk;   // ms_count when the sample is due, 0 for none
    int sound_vol;        // volume of the pending sample, 0..255
};

// The looks of every square of the game board and every card of the hands.
struct looks_grid {
    spot_look squares[MAX_NUMSQ][MAX_NUMSQ];      // [x][y]
    spot_look cards[MAX_PLAYERS + 1][MAX_HAND];  // [player][slot]
};
extern looks_grid shown_looks;

// The look of square (x, y) of the game board; null off the grid.
spot_look* square_look(int x, int y);
// The look of the card in slot `slot` of player who's hand; null off the table.
spot_look* card_look(int who, int slot);

// What cue c makes of look l at time now: the path started at now, the
// sound due delay ms after now.
void apply_look(spot_look& l, const look_cue& c, int now);
// Takes cue c at the clock's time (game_ui.show.look).
void take_look(const look_cue& c);

// What playing a look at one drawing did.
struct spot_play {
    int fired;   // 1 when the sound cue came due and was taken
    int sample;  // the cue's sample number
    int vol;     // the cue's volume
    int moved;   // 1 when the animation went on to another step
};

// Services the sound cue of l and advances its animation at time now, in
// that order, the way every drawing of a square does. The cue is taken off
// the look when it fires; the caller plays it.
spot_play play_spot(spot_look* l, int now);

// 1 when play_spot(l, now) would fire the sound cue of l or take its
// animation on to another step.
int spot_due(const spot_look* l, int now);

// The step that play_spot(l, now) would go on to, with nothing to hear: the
// animation's next step (null when it ends), in `next`; 0 when playing
// would do anything else (fire a sound cue, or nothing at all).
int spot_only_steps(const spot_look* l, int now, const aspath*& next);

#endif
