// The game's window as the game's front end.
#ifndef SCREEN_FRONT_H
#define SCREEN_FRONT_H

#include "front.h"

extern const game_front screen_front;

#endif
