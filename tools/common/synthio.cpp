/*
 * Parses number lists and saves byte buffers; the WAV writer builds its whole file in memory, then
 * hands it to write_bytes.
 */
#include "synthio.h"

#include <cstdio>
#include <cstdlib>

std::vector<double> read_numbers(std::istringstream &ss) {
    std::vector<double> v;
    std::string w;
    while (ss >> w) {
        char *end = nullptr;
        double d = std::strtod(w.c_str(), &end);
        // The whole word must convert: "12x" stops at x, and the numbers already read are dropped
        // too.
        if (end == w.c_str() || *end) return {};
        v.push_back(d);
    }
    return v;
}

int write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    int ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may reach the disk only at the close, so its failure counts as well.
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

int write_wav16(const std::string &path, const std::vector<int16_t> &samples, int rate) {
    long bytes = 2 * (long)samples.size();
    bytebuf o;
    o.b.reserve(44 + (size_t)bytes);
    // The RIFF size omits the first 8 of the 44 header bytes: 3 samples give 36 + 6 = 42.
    o.str("RIFF", 4); o.u32(36 + bytes); o.str("WAVEfmt ", 8);
    o.u32(16); o.u16(1); o.u16(1); o.u32(rate); o.u32(2L * rate);
    o.u16(2); o.u16(16);
    o.str("data", 4); o.u32(bytes);
    for (int16_t v : samples) o.u16((uint16_t)v);
    return write_bytes(path, o.b);
}
