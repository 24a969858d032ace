// Measures colours read off the screen for the end-to-end tests, with the
// game's own colour arithmetic:
//   colour_check contrast R G B R G B      the contrast ratio of two colours
//   colour_check apart R G B ... (n >= 2)  the least CIEDE2000 difference of
//                                          the colours, one line a vision
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "colour_vision.h"

static const char* const vision[NUM_COLOUR_VISIONS] = {"normal", "protanopia", "deuteranopia",
                                                       "tritanopia"};

static int read_colours(int argc, char** argv, rgb8* out, int most)
{
    int n = 0;
    for (int i = 0; i + 2 < argc && n < most; i += 3)
        out[n++] = {atoi(argv[i]), atoi(argv[i + 1]), atoi(argv[i + 2])};
    return n;
}

int main(int argc, char** argv)
{
    rgb8 c[16];
    if (argc >= 8 && strcmp(argv[1], "contrast") == 0) {
        read_colours(argc - 2, argv + 2, c, 2);
        printf("%.2f\n", contrast_ratio(c[0], c[1]));
        return 0;
    }
    if (argc >= 8 && strcmp(argv[1], "apart") == 0) {
        int n = read_colours(argc - 2, argv + 2, c, 16);
        for (int v = 0; v < NUM_COLOUR_VISIONS; v++)
            printf("%s %.1f\n", vision[v], least_difference(c, n, v));
        return 0;
    }
    fprintf(stderr, "usage: colour_check contrast R G B R G B | apart R G B R G B ...\n");
    return 2;
}
