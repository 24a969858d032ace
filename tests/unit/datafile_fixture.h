// Small datafiles built in memory for the tests of the datafile check and
// of the readers behind it: pictures, samples and raw objects, with every
// count and size open to damage.
#ifndef DATAFILE_FIXTURE_H
#define DATAFILE_FIXTURE_H

#include <stdio.h>

#include <string>
#include <vector>

#include "datcheck.h"

using bytes_t = std::vector<unsigned char>;

inline void put32(bytes_t& b, long v)
{
    unsigned u = (unsigned)v;
    for (int s = 24; s >= 0; s -= 8) b.push_back((unsigned char)(u >> s));
}

inline void put16(bytes_t& b, int v)
{
    b.push_back((unsigned char)((unsigned)v >> 8));
    b.push_back((unsigned char)v);
}

inline void set32(bytes_t& b, size_t at, long v)
{
    unsigned u = (unsigned)v;
    for (int i = 0; i < 4; i++) b[at + i] = (unsigned char)(u >> (24 - 8 * i));
}

// One object: its type, its data, and optionally a name property.
struct fix_object {
    int type;
    bytes_t data;
    std::string name;
};

// A picture of the given depth and size with its pixel bytes (3 per pixel
// at 24 and 32 bits, as the library stores them).
inline fix_object fix_picture(int w, int h, int bits = 32)
{
    fix_object o{DATCHECK_BITMAP, {}, ""};
    put16(o.data, bits);
    put16(o.data, w);
    put16(o.data, h);
    int bpp = bits == 8 ? 1 : (bits == 15 || bits == 16) ? 2 : bits == -32 ? 4 : 3;
    if (w > 0 && h > 0) o.data.resize(o.data.size() + (size_t)w * h * bpp, 0x40);
    return o;
}

// A sample: bits (negative for stereo), frequency, length in frames.
inline fix_object fix_sample(int bits, long len, int freq = 22050)
{
    fix_object o{DATCHECK_SAMPLE, {}, ""};
    put16(o.data, bits);
    put16(o.data, freq);
    put32(o.data, len);
    long n = len * (bits < 0 ? 2 : 1) * ((bits < 0 ? -bits : bits) / 8);
    if (n > 0) o.data.resize(o.data.size() + (size_t)n, 0x80);
    return o;
}

inline fix_object fix_raw(int type, const std::string& text)
{
    return fix_object{type, bytes_t(text.begin(), text.end()), ""};
}

// The bytes of an unpacked datafile ("slh.") holding the objects.
inline bytes_t fix_datafile(const std::vector<fix_object>& objs)
{
    bytes_t b = {'s', 'l', 'h', '.', 'A', 'L', 'L', '.'};
    put32(b, (long)objs.size());
    for (const fix_object& o : objs) {
        if (!o.name.empty()) {
            bytes_t p = {'p', 'r', 'o', 'p', 'N', 'A', 'M', 'E'};
            b.insert(b.end(), p.begin(), p.end());
            put32(b, (long)o.name.size());
            b.insert(b.end(), o.name.begin(), o.name.end());
        }
        put32(b, o.type);
        put32(b, (long)o.data.size());
        put32(b, (long)o.data.size());
        b.insert(b.end(), o.data.begin(), o.data.end());
    }
    return b;
}

inline bytes_t fix_read(const std::string& path)
{
    bytes_t b;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return b;
    int c;
    while ((c = fgetc(f)) != EOF) b.push_back((unsigned char)c);
    fclose(f);
    return b;
}

inline void fix_write(const std::string& path, const bytes_t& b)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    if (!b.empty()) fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

// The file's contents unpacked and stored plainly ("slh."), so that tests
// can damage fields at known places.
inline bytes_t fix_unpacked(const bytes_t& packed)
{
    if (packed.size() < 4 || packed[3] != '!') return packed;
    bytes_t out(packed.size() * 12 + 4096);
    long n = datafile_unpack(packed.data() + 4, (long)packed.size() - 4, out.data(), (long)out.size());
    out.resize((size_t)n);
    bytes_t b = {'s', 'l', 'h', '.'};
    b.insert(b.end(), out.begin(), out.end());
    return b;
}

#endif
