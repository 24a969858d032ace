// vorna-arena and Ctrl+C or SIGTERM: see arena_signals.h.
#include "arena_signals.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

volatile sig_atomic_t arena_stop_signal = 0;

#define MAX_WORKERS 64
static volatile pid_t workers[MAX_WORKERS];
static volatile sig_atomic_t nworkers = 0;
static char keep_from[PATH_MAX + 1], keep_to[PATH_MAX + 1];
static volatile sig_atomic_t keep = 0;

static void on_stop(int sig)
{
    if (!arena_stop_signal) {
        arena_stop_signal = sig;
        return;
    }
    // A second one: nothing is waited for. Only async-signal-safe calls.
    for (int i = 0; i < nworkers; i++)
        if (workers[i] > 0) kill(workers[i], SIGKILL);
    // Killed workers are gone in a moment: reaped here, so that none is
    // left behind the arena, not even as a zombie for whoever adopts it.
    for (int i = 0; i < nworkers; i++)
        if (workers[i] > 0) waitpid(workers[i], nullptr, 0);
    if (keep) rename(keep_from, keep_to);
    static const char said[] = "vorna-arena: stopped at once\n";
    ssize_t ignored = write(2, said, sizeof said - 1);
    (void)ignored;
    _exit(128 + sig);
}

void arena_catch_signals()
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGXFSZ, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

void arena_worker_signals()
{
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void arena_worker_started(pid_t pid)
{
    if (nworkers < MAX_WORKERS) {
        workers[nworkers] = pid;
        nworkers = nworkers + 1;
    }
}

void arena_workers_gone()
{
    nworkers = 0;
}

void arena_stop_workers()
{
    for (int i = 0; i < nworkers; i++)
        if (workers[i] > 0) kill(workers[i], SIGTERM);
}

void arena_keep_on_exit(const char* from, const char* to)
{
    keep = 0;
    if (!from || !to || strlen(from) > PATH_MAX || strlen(to) > PATH_MAX) return;
    strcpy(keep_from, from);
    strcpy(keep_to, to);
    keep = 1;
}

int arena_stop_code()
{
    return 128 + arena_stop_signal;
}

const char* arena_stop_name()
{
    return arena_stop_signal == SIGTERM ? "SIGTERM" : arena_stop_signal == SIGINT ? "SIGINT" : "a signal";
}
