// The 95% Wilson score interval.
#include "score_interval.h"

#include <math.h>

// Centres the range on s / n pulled toward one half, so 1 out of 1 gives about 0.21 to 1.
void wilson_interval(double s, int n, double& lo, double& hi)
{
    if (n <= 0) {
        lo = 0;
        hi = 1;
        return;
    }
    const double z = 1.959963984540054;
    double p = s / n, z2n = z * z / n;
    double centre = (p + z2n / 2) / (1 + z2n);
    double half = z * sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
    lo = centre - half;
    hi = centre + half;
    if (lo < 0) lo = 0;
    if (hi > 1) hi = 1;
}
