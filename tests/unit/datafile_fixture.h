// Writes small Allegro datafiles for tests: unpacked, objects of raw data
// and 16-bit mono samples, in the layout Allegro's loader reads.
#ifndef DATAFILE_FIXTURE_H
#define DATAFILE_FIXTURE_H

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

struct datobj {
    std::string type;            // four letters: "SAMP", "DATA", ...
    std::vector<uint8_t> bytes;  // the object's data as stored
};

inline void put_be32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back((uint8_t)(v >> s));
}

// A 16-bit mono sample of `len` frames of a square wave.
inline datobj sample_object(int len = 64, int freq = 22050)
{
    datobj o{"SAMP", {}};
    o.bytes.push_back(0);
    o.bytes.push_back(16);  // bits
    o.bytes.push_back((uint8_t)(freq >> 8));
    o.bytes.push_back((uint8_t)freq);
    put_be32(o.bytes, (uint32_t)len);
    for (int i = 0; i < len; i++) {
        int v = (i / 8) % 2 ? 1000 : -1000;
        uint16_t u = (uint16_t)(v + 0x8000);
        o.bytes.push_back((uint8_t)u);  // little-endian words
        o.bytes.push_back((uint8_t)(u >> 8));
    }
    return o;
}

inline datobj data_object(const std::string& text)
{
    return datobj{"DATA", std::vector<uint8_t>(text.begin(), text.end())};
}

inline std::vector<uint8_t> datafile_bytes(const std::vector<datobj>& objs)
{
    std::vector<uint8_t> b = {'s', 'l', 'h', '.', 'A', 'L', 'L', '.'};
    put_be32(b, (uint32_t)objs.size());
    for (const datobj& o : objs) {
        b.insert(b.end(), o.type.begin(), o.type.end());
        put_be32(b, (uint32_t)o.bytes.size());
        put_be32(b, (uint32_t)o.bytes.size());
        b.insert(b.end(), o.bytes.begin(), o.bytes.end());
    }
    return b;
}

inline bool write_bytes_file(const std::string& path, const std::vector<uint8_t>& b)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
    return fclose(f) == 0 && ok;
}

// A sample set of `samples` samples and one info object.
inline std::vector<datobj> sample_set(int samples)
{
    std::vector<datobj> objs;
    for (int i = 0; i < samples; i++) objs.push_back(sample_object());
    objs.push_back(data_object("info"));
    return objs;
}

#endif
