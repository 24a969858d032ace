// The intro and credits. Not shown yet: the game goes straight to set-up.
#include "intro.h"

void vorna_intro() {}
