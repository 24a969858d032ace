// Sound effects and music. For now the game is silent: these keep the
// program's sound interface in place.
#include "dsound.h"

char songtab[5][MAX_SONG_LEN] = {"main.it", "main.it", "wasted.it", "win.it", "lose.it"};

void init_sound() {}
void do_sound(int, int, int, int) {}
void set_mood(int) {}
void reset_music() {}
void check_sound() {}
