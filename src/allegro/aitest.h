// The unattended test of the look-ahead players (run_ai_test, screen.h).
#ifndef AITEST_H
#define AITEST_H

#include <stdio.h>

#define AI_TEST_GAMES 20

// 100 * part / (a + b), the fraction dropped; 0 when a + b is 0.
int ai_share(int part, int a, int b);
// The lines of ai_results.txt.
void ai_results_header(FILE* f, const char* name1, const char* name2);
void ai_results_game(FILE* f, int s1, int s2);
// The two summary lines of a pairing, over `games` games; the second ends
// with an empty line.
void ai_results_summary(FILE* f, const char* name1, const char* name2, int wins1, int wins2,
                        int points1, int points2, int games);
// The running summary on the screen after game `round` (counted from 0) of
// test `test`. Does nothing without a screen.
void ai_test_show(int test, int round, const char* name1, const char* name2, int wins1,
                  int wins2, int points1, int points2);

#endif
