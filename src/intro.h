// The intro and credits shown once at start-up.
#ifndef INTRO_H
#define INTRO_H

void vorna_intro();

#endif
