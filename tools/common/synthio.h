// Helpers shared by the sound and music generators: reading a list of numbers
// from a description line and writing little-endian binary files (16-bit mono
// PCM WAV files among them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Reads the rest of a line as numbers; an unreadable word empties the list.
std::vector<double> read_numbers(std::istringstream &ss);

// A binary file being put together, little-endian.
struct bytebuf {
    std::vector<uint8_t> b;
    void u8(int v) { b.push_back((uint8_t)v); }
    void u16(int v) { u8(v & 255); u8((v >> 8) & 255); }
    void u32(long v) { u16((int)(v & 0xffff)); u16((int)((v >> 16) & 0xffff)); }
    // s cut or padded with zeros to n bytes.
    void str(const std::string &s, size_t n) {
        for (size_t i = 0; i < n; i++) u8(i < s.size() ? s[i] : 0);
    }
    // Overwrites the 32-bit value at offset `at` (an offset filled in later).
    void put32(size_t at, long v) {
        for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)((v >> (8 * i)) & 255);
    }
};

// Writes the bytes to a file. Returns 1 on success, 0 when the file cannot be
// opened or written; the caller reports the failure.
int write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);

// Writes the samples as a 16-bit mono PCM WAV file at the given rate.
// Returns 1 on success, 0 as write_bytes.
int write_wav16(const std::string &path, const std::vector<int16_t> &samples, int rate);
