// The intro and credits. Not shown yet: the game only puts its background
// on the screen and goes straight on to the set-up.
#include <allegro.h>

#include "intro.h"
#include "vorna.h"

void vorna_intro()
{
    if (buffer && screen) blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}
