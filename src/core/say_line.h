// A line of the game log put together piece by piece: a line is written at
// every move, and copying its pieces costs a fraction of formatting it.
// Cut to SAY_SIZE as snprintf cuts.
#ifndef SAY_LINE_H
#define SAY_LINE_H

#include <string.h>

#include "vorna.h"

class say_line {
public:
    explicit say_line(char* out) : out_(out) { out_[0] = 0; }

    say_line& operator<<(const char* s)
    {
        size_t n = strlen(s);
        if (n > SAY_SIZE - 1 - used_) n = SAY_SIZE - 1 - used_;
        memcpy(out_ + used_, s, n);
        used_ += n;
        out_[used_] = 0;
        return *this;
    }

    say_line& operator<<(int v)
    {
        char digits[12];
        int at = sizeof digits - 1;
        digits[at] = 0;
        unsigned u = v < 0 ? 0u - (unsigned)v : (unsigned)v;
        do {
            digits[--at] = (char)('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0) digits[--at] = '-';
        return *this << (digits + at);
    }

private:
    char* out_;
    size_t used_ = 0;
};

#endif
