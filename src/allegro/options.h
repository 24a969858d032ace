// The command line of vorna: --help, --version, --windowed, --fullscreen,
// --config FILE.
#ifndef OPTIONS_H
#define OPTIONS_H

#include <stdio.h>

struct vorna_options {
    int help;
    int version;
    int windowed;            // -1 as the settings say, 0 full screen, 1 a window
    const char* config;      // --config FILE, or nullptr
};

// Reads argv into o. Returns 0, or 2 with a one-line reason in why.
int parse_vorna_options(int argc, char** argv, vorna_options& o, char* why, int why_len);
void vorna_usage(FILE* f);
void vorna_version(FILE* f);

// Handles the options that end the run before any window opens (help,
// version, a mistake). Returns -1 to go on with o filled in, or the exit
// code.
int vorna_options_early(int argc, char** argv, vorna_options& o);

#endif
