// The settings file on disk: read with care, saved with a word when it
// cannot be.
//
// The library's settings reader loops for ever on some bytes that are not
// UTF-8 and lets others swallow the next line, and it takes a byte-order
// mark for part of the first line. So the file's bytes are read here first
// (up to SETTINGS_MAX_BYTES), cleaned into plain UTF-8 text, and only then
// handed to the library.
#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <stddef.h>

#include <string>

#define SETTINGS_MAX_BYTES (1024 * 1024)
// The library's reader writes past its line buffer on some lines of 256
// bytes and more.
#define SETTINGS_MAX_LINE 255

// What clean_settings_text mended, bit by bit.
enum {
    MENDED_MARK = 1,       // a byte-order mark at the start
    MENDED_NOT_UTF8 = 2,   // bytes that are not UTF-8, read as Latin-1
    MENDED_NUL = 4,        // NUL bytes, dropped
    MENDED_LONG_LINE = 8,  // lines longer than SETTINGS_MAX_LINE bytes, cut
    MENDED_CR = 16         // CR or CR LF line ends, made LF
};

// The bytes as text the library's reader copes with: valid UTF-8 without
// NUL, a mark or CR, every line at most SETTINGS_MAX_LINE bytes and ending
// in a newline. Bytes that are not UTF-8 are taken as Latin-1 (0x80 to 0x9F,
// control codes there, become '?'). Returns the MENDED_* bits of what was
// changed beyond the line ends.
int clean_settings_text(const unsigned char* bytes, size_t len, std::string* text);

// Makes `name` the library's settings file: reads and cleans it, rewrites
// it when it needed mending (so that the library reads and later writes
// the clean text), and prints one console line for anything the player
// should know. Returns 1 if the settings were read from the file, 0 if the
// defaults are used (no file, or one that could not be read).
int open_settings_file(const char* name);

// Writes the settings back to the file opened by open_settings_file. Says
// on the console, once per reason, when they cannot be saved. Returns 1 if
// written.
int save_settings();

#endif
