// How much a fuzzer does, and from which seed.
//
// A test run (CTest) does the same work on every machine: a fixed seed and a
// fixed number of cases, so a failure there is a failure of the code, not of
// the day. `make fuzz` picks a fresh seed for each run and raises the number
// of cases. Both are printed on every run, so any failure is replayed with
//
//     VORNA_FUZZ_SEED=<seed> VORNA_FUZZ_SCALE=<scale> ./test_fuzz_...
//
// VORNA_FUZZ_SEED  the seed (default: the test's own fixed one)
// VORNA_FUZZ_SCALE how many times the test's own number of cases to run
//                  (default 1)
#ifndef FUZZ_BUDGET_H
#define FUZZ_BUDGET_H

#include <stdio.h>
#include <stdlib.h>

struct fuzz_budget {
    unsigned seed;
    long cases;
};

// The seed and the number of cases of one fuzzer named `what`, whose test
// run uses `fixed_seed` and `cases`; printed as a line that replays it.
inline fuzz_budget fuzz_budget_of(const char* what, unsigned fixed_seed, long cases)
{
    fuzz_budget b{fixed_seed, cases};
    const char* s = getenv("VORNA_FUZZ_SEED");
    if (s && *s) b.seed = (unsigned)strtoul(s, nullptr, 10);
    const char* k = getenv("VORNA_FUZZ_SCALE");
    long scale = k && *k ? strtol(k, nullptr, 10) : 1;
    if (scale < 1) scale = 1;
    b.cases = cases * scale;
    printf("%s: VORNA_FUZZ_SEED=%u VORNA_FUZZ_SCALE=%ld (%ld cases)\n", what, b.seed, scale, b.cases);
    fflush(stdout);
    return b;
}

#endif
