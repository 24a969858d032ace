// The cross card. For now playing a cross has no effect: the turn code logs
// its play line ("... plays a cross.") and the player moves again.
#include "vorna.h"

void actspecial(char*) {}
