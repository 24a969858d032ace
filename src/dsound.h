// Sound effects and music.
#ifndef DSOUND_H
#define DSOUND_H

#include "qfe.h"

// Declares the shared song table and the calls for effects and music.
extern char songtab[5][MAX_SONG_LEN];

void init_sound();
void do_sound(int idx, int x, int y, int amp);
void set_mood(int mood);
void reset_music();
void check_sound();

#endif
