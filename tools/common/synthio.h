// Helpers shared by the sound and music generators: reading a list of numbers
// from a description line and writing 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Reads the rest of a line as numbers; an unreadable word empties the list.
std::vector<double> read_numbers(std::istringstream &ss);

// Writes the samples as a 16-bit mono PCM WAV file at the given rate.
// Returns 1 on success, 0 when the file cannot be opened or written; the
// caller reports the failure.
int write_wav16(const std::string &path, const std::vector<int16_t> &samples, int rate);
