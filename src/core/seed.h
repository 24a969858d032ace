// Game seeds as people type them: on the command line, in VORNA_SEED and in
// vorna.cfg. A seed is a whole number from 1 to 4294967295, so that every
// seed names one game and a recorded seed deals that game again.
#ifndef SEED_H
#define SEED_H

#define SEED_MIN 1u
#define SEED_MAX 4294967295u

// Reads the seed in text: plain decimal digits, no sign; with `blanks`,
// spaces and tabs around them are allowed too. Returns 1 with the seed in
// v, or 0 with what a seed is in why (v then untouched).
int parse_seed(const char* text, int blanks, unsigned& v, char* why, int why_len);

// 1 when `count` games seeded first, first + 1, ... stay within the seeds;
// 0 with a reason naming the last seed that would be needed.
int seed_range_fits(unsigned first, long long count, char* why, int why_len);

#endif
