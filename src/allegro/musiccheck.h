// Structure checks of music files (MIDI, XM, IT, S3M, MOD), made before a
// file is handed to a loader: the loaders trust the sizes and offsets they
// read and run off the end of a cut or forged file.
#ifndef MUSICCHECK_H
#define MUSICCHECK_H

#include <stddef.h>

#include <vector>

// The formats, in the order the game tries them.
enum musicfmt { mus_none = 0, mus_midi, mus_xm, mus_it, mus_s3m, mus_mod };

// Largest music file the game reads (bytes).
#define MAX_MUSIC_FILE (64L * 1024 * 1024)

// Reads a whole file; 0 when it is missing, unreadable, empty or too big.
int read_music_file(const char* path, std::vector<unsigned char>& data);

// 1 when the bytes are a complete, consistent file of that format. On 0,
// `why` (if given) gets a short reason.
int midi_file_ok(const unsigned char* b, size_t n, const char** why = nullptr);
int xm_file_ok(const unsigned char* b, size_t n, const char** why = nullptr);
int it_file_ok(const unsigned char* b, size_t n, const char** why = nullptr);
int s3m_file_ok(const unsigned char* b, size_t n, const char** why = nullptr);
int mod_file_ok(const unsigned char* b, size_t n, const char** why = nullptr);

// Checks a format by its number (mus_midi .. mus_mod).
int music_file_ok(int fmt, const unsigned char* b, size_t n, const char** why = nullptr);

#endif
