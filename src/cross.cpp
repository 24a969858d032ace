// The cross card.
#include "vorna.h"

void actspecial(char*) {}
