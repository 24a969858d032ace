// vorna-arena's results as games finish: see arena_results.h.
#include "arena_results.h"

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "plain_file.h"
#include "vorna_ai.h"
#include "write_all.h"

// Bins per tenfold of think time, and the shortest time binned (ms).
#define BINS_PER_DECADE 200
#define THINK_FLOOR_MS 1e-4

// Bins grow by a constant ratio, so precision is relative: 2 ms is 20000 times the floor, log10
// gives 4.301, times 200 is 860.2, hence bin 860.
static int think_bin(double ms)
{
    // Written as a negation so that NaN lands in bin 0 along with zero and negative times, and
    // log10 never sees them.
    if (!(ms > THINK_FLOOR_MS)) return 0;
    double b = log10(ms / THINK_FLOOR_MS) * BINS_PER_DECADE;
    // Clamped while still a double: a huge time goes in the last bin instead of overflowing the
    // int or the array.
    return b >= THINK_BINS - 1 ? THINK_BINS - 1 : (int)b;
}

// The middle on the log scale, undoing think_bin: bin 860 gives about 2.007 ms.
static double bin_middle(int b)
{
    return THINK_FLOOR_MS * pow(10.0, (b + 0.5) / BINS_PER_DECADE);
}

void tally_game(arena_tally& t, const arena_game& g, const arena_move* moves, int nmoves)
{
    t.games++;
    // best starts below zero so that a table of all-zero totals still has a best seat; nbest
    // counts the seats sharing it.
    int best = -1, nbest = 0, all = 0;
    for (int s = 1; s <= g.nseats; s++) {
        all += g.total[s];
        if (g.total[s] > best) {
            best = g.total[s];
            nbest = 1;
        } else if (g.total[s] == best) {
            nbest++;
        }
    }
    int seen[NUM_AI_KINDS] = {0};
    for (int s = 1; s <= g.nseats; s++) {
        kind_stats& k = t.kind[g.kind[s]];
        k.points += g.total[s];
        // Points are added for each seat, the rest once per kind. With seats A 30, A 20, B 50, A
        // gets 50 of 100 points but one game, lost on its best seat's 30.
        if (seen[g.kind[s]]++) continue;
        int kbest = -1;
        for (int u = 1; u <= g.nseats; u++)
            if (g.kind[u] == g.kind[s]) kbest = std::max(kbest, g.total[u]);
        k.games++;
        k.all_points += all;
        if (kbest < best)
            k.losses++;
        else if (nbest > 1)
            k.ties++;
        else
            k.wins++;
    }
    for (int i = 0; i < nmoves; i++) {
        int seat = moves[i].seat;
        // The seat indexes g.kind, so a move without a valid seat is left out.
        if (seat < 1 || seat > g.nseats) continue;
        kind_stats& k = t.kind[g.kind[seat]];
        k.moves++;
        k.think_bins[think_bin(moves[i].ms)]++;
        k.think_max = std::max(k.think_max, (double)moves[i].ms);
    }
}

double think_median(const kind_stats& k)
{
    if (k.moves == 0) return 0;
    long long half = k.moves / 2, seen = 0;  // the move at index moves / 2, as sorted
    for (int b = 0; b < THINK_BINS; b++) {
        seen += k.think_bins[b];
        // With 5 moves half is 2, so this stops at the bin holding the third shortest. Bin 0 has
        // no lower edge and reads as 0.
        if (seen > half) return b == 0 ? 0 : bin_middle(b);
    }
    return k.think_max;
}

int kind_width()
{
    int w = (int)strlen("kind");
    for (int k = 0; k < NUM_AI_KINDS; k++) w = std::max(w, (int)strlen(ai_name_list[k]));
    return w;
}

void print_table(FILE* f, const int* kinds, int nkinds, const arena_tally& t)
{
    const int w = kind_width();
    fprintf(f, "%-*s %7s %6s %6s %6s  %-21s %6s  %-17s\n", w, "kind", "games", "wins", "ties", "losses",
            "score [95% interval]", "points", "cpu ms med/max");
    int shown[NUM_AI_KINDS] = {0};
    for (int i = 0; i < nkinds; i++) {
        int kd = kinds[i];
        // A kind may sit in several seats, but its figures are already summed.
        if (shown[kd]++) continue;
        const kind_stats& s = t.kind[kd];
        double score = s.wins + 0.5 * s.ties, lo, hi;
        // The count is capped before the cast so that it fits an int.
        wilson_interval(score, (int)std::min(s.games, 2000000000LL), lo, hi);
        double share = s.all_points ? 100.0 * s.points / s.all_points : 0;
        fprintf(f, "%-*s %7lld %6lld %6lld %6lld  %.3f [%.3f, %.3f]  %5.1f%%  %7.3f / %.1f\n", w, ai_name_list[kd],
                s.games, s.wins, s.ties, s.losses, s.games ? score / s.games : 0.0, lo, hi, share, think_median(s),
                s.think_max);
    }
}

int csv_open(arena_csv& c, const char* path, char* why, int why_len)
{
    // Clears any earlier run's state; the loop below needs fd at -1 to start.
    c = arena_csv();
    c.path = path;
    // The file is replaced whole at the end: a folder, a pipe or a device
    // of that name is not something to replace.
    struct stat st;
    // A failed stat passes, since the file need not exist yet.
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        snprintf(why, (size_t)why_len, "cannot write %s: %s", path, file_kind(st.st_mode));
        return 0;
    }
    for (int attempt = 0; attempt < 100 && c.fd < 0; attempt++) {
        // Same folder as the target, because rename cannot cross file systems.
        c.tmp = c.path + "." + std::to_string((long)getpid()) + "-" + std::to_string(attempt) + ".tmp";
        c.fd = open(c.tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // O_EXCL never reuses an existing file: a taken name moves on to the next number, while
        // any other error would only repeat.
        if (c.fd < 0 && errno != EEXIST) break;
    }
    if (c.fd < 0) {
        snprintf(why, (size_t)why_len, "cannot write %s: %s", path, strerror(errno));
        return 0;
    }
    static const char header[] = "seed,seats,totals,winner,moves,think_ms\n";
    if (!write_all(c.fd, header, sizeof header - 1)) {
        snprintf(why, (size_t)why_len, "cannot write %s: %s", c.tmp.c_str(), strerror(errno));
        close(c.fd);
        unlink(c.tmp.c_str());
        // With fd at -1, csv_row refuses rows and csv_finish has nothing to do.
        c.fd = -1;
        return 0;
    }
    return 1;
}

int csv_row(arena_csv& c, const arena_game& g, double think_ms)
{
    if (c.fd < 0) return 0;
    // One write for the row: a run stopped at any moment keeps whole rows.
    char row[400];
    size_t n = (size_t)snprintf(row, sizeof row, "%u,", g.seed);
    for (int s = 1; s <= g.nseats; s++)
        n += (size_t)snprintf(row + n, sizeof row - n, "%s%s", s > 1 ? ";" : "", ai_name_list[g.kind[s]]);
    n += (size_t)snprintf(row + n, sizeof row - n, ",");
    for (int s = 1; s <= g.nseats; s++) n += (size_t)snprintf(row + n, sizeof row - n, "%s%i", s > 1 ? ";" : "", g.total[s]);
    n += (size_t)snprintf(row + n, sizeof row - n, ",%s,%i,%.2f\n", g.winner ? ai_name_list[g.kind[g.winner]] : "tie",
                          g.moves, think_ms);
    // A row that would be cut short is refused, not written.
    if (n >= sizeof row || !write_all(c.fd, row, n)) return 0;
    c.rows++;
    return 1;
}

int csv_finish(arena_csv& c, char* why, int why_len)
{
    if (c.fd < 0) return 1;
    int ok = 1;
    int err = 0;
    // Synced before the rename, so that the final name is not given to data still unwritten. errno
    // is saved because close may change it.
    if (c.rows > 0 && fsync(c.fd) != 0) {
        err = errno;
        ok = 0;
    }
    close(c.fd);
    c.fd = -1;
    if (c.rows == 0) {
        unlink(c.tmp.c_str());
        return 1;
    }
    // Skipped after a failed sync: the old file stays, and the temporary is kept and named in the
    // reason.
    if (ok && rename(c.tmp.c_str(), c.path.c_str()) != 0) {
        err = errno;
        ok = 0;
    }
    if (!ok)
        snprintf(why, (size_t)why_len, "cannot write %s: %s; the finished games are in %s", c.path.c_str(),
                 strerror(err), c.tmp.c_str());
    return ok;
}
