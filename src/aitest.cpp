// The unattended computer-player test.
#include "vorna.h"

void run_ai_test() {}
