#include "synthio.h"

#include <cstdio>
#include <cstdlib>

std::vector<double> read_numbers(std::istringstream &ss) {
    std::vector<double> v;
    std::string w;
    while (ss >> w) {
        char *end = nullptr;
        double d = std::strtod(w.c_str(), &end);
        if (end == w.c_str() || *end) return {};
        v.push_back(d);
    }
    return v;
}

namespace {

void put16(std::vector<uint8_t> &b, int v) {
    b.push_back((uint8_t)(v & 255));
    b.push_back((uint8_t)((v >> 8) & 255));
}

void put32(std::vector<uint8_t> &b, long v) {
    put16(b, (int)(v & 0xffff));
    put16(b, (int)((v >> 16) & 0xffff));
}

void puttag(std::vector<uint8_t> &b, const char *tag) {
    for (; *tag; tag++) b.push_back((uint8_t)*tag);
}

}  // namespace

int write_wav16(const std::string &path, const std::vector<int16_t> &samples, int rate) {
    long bytes = 2 * (long)samples.size();
    std::vector<uint8_t> b;
    b.reserve(44 + (size_t)bytes);
    puttag(b, "RIFF"); put32(b, 36 + bytes); puttag(b, "WAVEfmt ");
    put32(b, 16); put16(b, 1); put16(b, 1); put32(b, rate); put32(b, 2L * rate);
    put16(b, 2); put16(b, 16);
    puttag(b, "data"); put32(b, bytes);
    for (int16_t v : samples) put16(b, (uint16_t)v);
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    size_t w = std::fwrite(b.data(), 1, b.size(), f);
    int ok = w == b.size();
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}
