// The computer players' weights and budgets that can be set from outside
// (vorna-arena --param NAME=VALUE), so that they can be tuned with seeded
// matches.
#ifndef AI_PARAMS_H
#define AI_PARAMS_H

#include <stdio.h>

struct ai_param {
    const char* name;
    long* value;
    long lo, hi;
    const char* help;
};

extern const ai_param ai_params[];
extern const int num_ai_params;

// Sets one parameter from "NAME=VALUE". Returns 1, or 0 with a one-line
// reason in why.
int ai_param_set(const char* assignment, char* why, int why_len);

// One line per parameter: name, range, default and what it does.
void ai_param_list(FILE* f);

#endif
