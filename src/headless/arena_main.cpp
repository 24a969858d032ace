// Entry point of vorna-arena, the program that plays computer players
// against each other without a screen.
#include "arena.h"

int main(int argc, char** argv)
{
    return arena_main(argc, argv);
}
