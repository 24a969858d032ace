// vorna-arena and Ctrl+C or SIGTERM: the first stops the workers and lets
// the run print what it finished; a second stops at once. No worker
// outlives the arena.
#ifndef ARENA_SIGNALS_H
#define ARENA_SIGNALS_H

#include <signal.h>
#include <sys/types.h>

// The signal that asked the run to stop, 0 while none has.
extern volatile sig_atomic_t arena_stop_signal;

// Catches SIGINT and SIGTERM for the run; file-size limits become write
// errors.
void arena_catch_signals();

// In a new worker: Ctrl+C in the terminal is its parent's to handle, and
// it dies with its parent.
void arena_worker_signals();

// The workers a second signal kills before the arena goes.
void arena_worker_started(pid_t pid);
void arena_workers_gone();

// Stops every worker still running.
void arena_stop_workers();

// On a second signal, `from` is renamed to `to` before the arena goes (the
// finished rows of the CSV file). Null forgets it.
void arena_keep_on_exit(const char* from, const char* to);

// 128 + the signal: the arena's exit code for a run stopped by it.
int arena_stop_code();
// "SIGINT" or "SIGTERM".
const char* arena_stop_name();

#endif
