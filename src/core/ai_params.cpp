// The table of the computer players' tunable parameters.
#include "ai_params.h"

#include <stdlib.h>
#include <string.h>

#include "vorna_ai.h"

// Ties parameter names to long variables declared elsewhere, each with its permitted range and a
// help text. ai_param_set finds the row by name and writes through its pointer, so a new value
// holds at once; ai_param_list reads through the same pointers and so prints the current values.
// Both walk the whole table, so a further parameter needs only a row here.
const ai_param ai_params[] = {
    {"gm_candidates", &gm_candidates, 1, 64, "Grandmaster: best one-move placements played out"},
    {"gm_playouts", &gm_playouts, 1, 1024, "Grandmaster: most lines per candidate and round"},
    {"gm_min_playouts", &gm_min_playouts, 1, 1024, "Grandmaster: fewest lines per candidate and round"},
    {"gm_budget", &gm_budget, 1000, 1000000000, "Grandmaster: trial placements a move may cost"},
    {"gm_horizon", &gm_horizon, 0, 200, "Grandmaster: plies per line, 0 to the end of the game"},
    {"gm_spread", &gm_spread, 1, 100, "Grandmaster: points that make a lead sure at the horizon"},
    {"gm_win", &gm_win, 0, 1000, "Grandmaster: worth of a won line beside its margin (points)"},
    {"gm_halving", &gm_halving, 0, 1, "Grandmaster: 1 drops the weaker half of the candidates each round"},
    {"gm_hand", &gm_hand, 0, 300, "Grandmaster: worth of the cards left in the hands at the horizon (percent)"},
    {"gm_policy", &gm_policy, 0, 1, "Grandmaster: players in a line take 0 the best gain, 1 Master's guarded one"},
    {"gm_season", &gm_season, 0, 1, "Grandmaster: 1 plays each season forward, 0 takes Master's season"},
};
const int num_ai_params = sizeof ai_params / sizeof ai_params[0];

int ai_param_set(const char* assignment, char* why, int why_len)
{
    const char* eq = strchr(assignment, '=');
    if (!eq) {
        snprintf(why, why_len, "--param takes NAME=VALUE, not '%.40s'", assignment);
        return 0;
    }
    size_t n = (size_t)(eq - assignment);
    for (int i = 0; i < num_ai_params; i++) {
        const ai_param& p = ai_params[i];
        // The length is compared as well, since strncmp alone would let gm_play=5 match
        // gm_playouts on its first 7 characters.
        if (strlen(p.name) != n || strncmp(p.name, assignment, n) != 0) continue;
        char* end = nullptr;
        long v = strtol(eq + 1, &end, 10);
        // An empty value is refused by itself: strtol would give 0 for it, which gm_horizon
        // allows. 12x fails because end stops at the x, and an overflowing number comes back as
        // the limit of long, outside these ranges.
        if (eq[1] == 0 || *end != 0 || v < p.lo || v > p.hi) {
            snprintf(why, why_len, "--param %s takes a whole number from %ld to %ld, not '%.40s'", p.name, p.lo,
                     p.hi, eq + 1);
            return 0;
        }
        *p.value = v;
        return 1;
    }
    // The name is not zero-terminated at the equals sign, so its length is passed along, cut to
    // 40.
    snprintf(why, why_len, "--param: no parameter called '%.*s'", (int)(n > 40 ? 40 : n), assignment);
    return 0;
}

void ai_param_list(FILE* f)
{
    for (int i = 0; i < num_ai_params; i++) {
        const ai_param& p = ai_params[i];
        fprintf(f, "  %-16s %ld..%ld, now %ld: %s\n", p.name, p.lo, p.hi, *p.value, p.help);
    }
}
