// The command line of vorna.
#include "options.h"

#include <string.h>

#ifndef VORNA_VERSION
#define VORNA_VERSION "0"
#endif

// Walks the arguments left to right, so of --windowed and --fullscreen the last one given wins.
// The first mistake stops the walk and leaves o partly filled; why is written only then.
int parse_vorna_options(int argc, char** argv, vorna_options& o, char* why, int why_len)
{
    memset(&o, 0, sizeof o);
    // Must follow the memset: a plain 0 here would mean full screen rather than no choice made.
    o.windowed = -1;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
            o.help = 1;
        } else if (!strcmp(a, "--version")) {
            o.version = 1;
        } else if (!strcmp(a, "--windowed")) {
            o.windowed = 1;
        } else if (!strcmp(a, "--fullscreen")) {
            o.windowed = 0;
        } else if (!strcmp(a, "--config") || !strncmp(a, "--config=", 9)) {
            // Both matches guarantee that a[8] is either '=' or the closing zero. The two-word
            // form steps i past the file name, so "--config --help" takes "--help" as the file.
            const char* val = a[8] == '=' ? a + 9 : i + 1 < argc ? argv[++i] : nullptr;
            if (!val || !*val) {
                snprintf(why, why_len, "--config needs a file name");
                return 2;
            }
            // Points into argv without copying, so argv must outlive o.
            o.config = val;
        } else {
            // The 40-character cap keeps the whole message within the caller's 200-byte buffer.
            snprintf(why, why_len, "unknown option '%.40s' (see vorna --help)", a);
            return 2;
        }
    }
    return 0;
}

void vorna_usage(FILE* f)
{
    fprintf(f,
            "usage: vorna [--windowed | --fullscreen] [--config FILE]\n"
            "A turn-based board game with cards for 2 to 6 players on one screen.\n"
            "\n"
            "  --windowed      play in a window this time\n"
            "  --fullscreen    play full screen this time\n"
            "  --config FILE   read and keep the settings in FILE\n"
            "  --help          show this text and exit\n"
            "  --version       show the version and exit\n"
            "\n"
            "Settings: ~/.config/vorna/vorna.cfg (or a vorna.cfg in the starting folder).\n"
            "Saved game: ~/.local/state/vorna/. Screenshots (F12): ~/.local/share/vorna/screenshots/.\n"
            "See vorna(6).\n");
}

void vorna_version(FILE* f)
{
    fprintf(f, "vorna %s\n", VORNA_VERSION);
}

int vorna_options_early(int argc, char** argv, vorna_options& o)
{
    char why[200];
    // A mistake anywhere outranks --help and --version, which act only after a clean parse.
    if (parse_vorna_options(argc, argv, o, why, sizeof why) != 0) {
        fprintf(stderr, "vorna: %s\n", why);
        return 2;
    }
    if (o.help) {
        vorna_usage(stdout);
        return 0;
    }
    if (o.version) {
        vorna_version(stdout);
        return 0;
    }
    return -1;
}
