// Game seeds: see seed.h.
#include "seed.h"

#include <stdio.h>
#include <string.h>

// Checks typed seeds, and runs of consecutive seeds, against the allowed range, explaining a
// refusal in why if given.
int parse_seed(const char* text, int blanks, unsigned& v, char* why, int why_len)
{
    const char* p = text ? text : "";
    const char* b = p;
    const char* e = p + strlen(p);
    if (blanks) {
        while (b < e && (*b == ' ' || *b == '\t')) b++;
        while (e > b && (e[-1] == ' ' || e[-1] == '\t')) e--;
    }
    unsigned long long n = 0;
    const char* q = b;
    // Stops adding once n passes SEED_MAX, so no length of input overflows it; the next loop only
    // checks that the rest are digits.
    for (; q < e && *q >= '0' && *q <= '9' && n <= SEED_MAX; q++) n = n * 10 + (unsigned)(*q - '0');
    int digits_only = q == e;
    for (; q < e; q++) digits_only &= *q >= '0' && *q <= '9';
    if (b == e || !digits_only || n < SEED_MIN || n > SEED_MAX) {
        if (why) snprintf(why, (size_t)why_len, "seeds are whole numbers from %u to %u", SEED_MIN, SEED_MAX);
        return 0;
    }
    v = (unsigned)n;
    return 1;
}

int seed_range_fits(unsigned first, long long count, char* why, int why_len)
{
    if (count < 1) count = 1;
    // Summed in 64 bits: first 4294967295 with count 2 gives 4294967296 and is refused, where 32
    // bits would wrap to 0.
    unsigned long long last = (unsigned long long)first + (unsigned long long)(count - 1);
    if (first >= SEED_MIN && last <= SEED_MAX) return 1;
    if (why)
        snprintf(why, (size_t)why_len, "%lld games from seed %u would need seeds up to %llu; seeds go from %u to %u",
                 count, first, last, SEED_MIN, SEED_MAX);
    return 0;
}
