// Works out the rules signature of this build (the hash of a fixed set of
// seeded games) and writes it as a header for the game, so that the game
// knows it without playing those games at every start.
//
//   vorna-signature <header>
#include <stdio.h>

#include "arena.h"

// The game reads the signature from the header this program writes; this
// program works it out instead.
unsigned built_rules_signature()
{
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: vorna-signature <header>\n");
        return 2;
    }
    // The games' logs are nobody's business here.
    if (!freopen("/dev/null", "w", stdout)) return 1;
    unsigned sig = arena_signature();
    FILE* f = fopen(argv[1], "w");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    fprintf(f,
            "// Made by the build (vorna-signature): the rules signature of this\n"
            "// build, the hash of a fixed set of seeded games.\n"
            "#define VORNA_RULES_SIGNATURE %uu\n",
            sig);
    if (fclose(f) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
