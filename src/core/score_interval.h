// How sure a score over a number of games is: the 95% Wilson interval.
#ifndef SCORE_INTERVAL_H
#define SCORE_INTERVAL_H

// 95% Wilson score interval of a score s (wins plus half the ties) over n
// games; 0 to 1 when there are none.
void wilson_interval(double s, int n, double& lo, double& hi);

#endif
