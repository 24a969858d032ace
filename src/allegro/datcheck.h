// Structure check of an Allegro datafile before the library's loader sees it.
//
// The library's datafile loader trusts every count and size in the file: a
// cut or damaged file makes it read past its buffers, free twice or write
// past the end of the heap. datafile_check walks the whole file (packed or
// not) against its length and sane limits and only says yes when the
// loader can read every object of it. It needs no screen and no library
// set-up.
#ifndef DATCHECK_H
#define DATCHECK_H

#include <vector>

// Object type ids, numbered as the library numbers them (DAT_ID), so the
// values compare equal to DAT_BITMAP, DAT_SAMPLE, DAT_DATA and friends.
#define DATCHECK_ID(a, b, c, d) \
    ((int)(((unsigned)(a) << 24) | ((unsigned)(b) << 16) | ((unsigned)(c) << 8) | (unsigned)(d)))
#define DATCHECK_BITMAP DATCHECK_ID('B', 'M', 'P', ' ')
#define DATCHECK_SAMPLE DATCHECK_ID('S', 'A', 'M', 'P')
#define DATCHECK_DATA   DATCHECK_ID('D', 'A', 'T', 'A')
#define DATCHECK_FILE   DATCHECK_ID('F', 'I', 'L', 'E')

// Largest file, unpacked datafile, object count and picture side accepted.
#define DATCHECK_MAX_FILE     (64L * 1024 * 1024)
#define DATCHECK_MAX_UNPACKED (256L * 1024 * 1024)
#define DATCHECK_MAX_OBJECTS  100000
#define DATCHECK_MAX_SIDE     8192

// What the check learned about one top-level object.
struct datobj_info {
    int type;      // DATCHECK_* id
    long size;     // unpacked size of its data in bytes
    // Pictures (BMP and the sprite types): colour depth, width, height.
    int bits, w, h;
    // Samples: bits per sample (8 or 16), channels (1 or 2), frequency,
    // length in sample frames.
    int samp_bits, samp_channels, samp_freq;
    long samp_len;
};

// Checks the datafile at path. Returns the number of top-level objects, or
// -1 with a one-line reason (no trailing newline) in why. why may be null.
int datafile_check(const char* path, char* why, int why_len);

// As datafile_check, and fills info[0 .. min(count, max_info) - 1] with
// what it learned about each top-level object. info may be null.
int datafile_check_objects(const char* path, datobj_info* info, int max_info,
                           char* why, int why_len);

// As datafile_check_objects, and a file that passes is handed back in
// `plain` as a plain datafile: a packed file unpacked (the check unpacks it
// anyway), a plain one as it is. Loading those bytes instead of the file
// costs no second unpacking, and the library reads exactly what was
// checked. `plain` is left empty when the file does not pass.
int datafile_check_plain(const char* path, datobj_info* info, int max_info,
                         std::vector<unsigned char>& plain, char* why, int why_len);

// The same check on a file's bytes held in memory.
int datafile_check_memory(const unsigned char* bytes, long len, datobj_info* info,
                          int max_info, char* why, int why_len);

// Unpacks LZSS data as the library packs it into out (at most out_max
// bytes). Returns the number of bytes written; stops at the end of the
// input or when out is full.
long datafile_unpack(const unsigned char* in, long in_len, unsigned char* out, long out_max);

#endif
