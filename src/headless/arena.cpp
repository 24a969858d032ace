// vorna-arena: computer players against each other, headless and seeded.
#include "arena.h"
#include "ai_params.h"
#include "arena_results.h"
#include "arena_signals.h"
#include "front.h"

#include <chrono>
#include <ctime>
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "seed.h"
#include "settings.h"
#include "vorna_ai.h"
#include "write_all.h"

// ---------------------------------------------------------------------------
// The command line.

// A whole decimal number within lo..hi.
static int read_number(const char* s, long lo, long hi, long& v)
{
    if (!s || !(*s >= '0' && *s <= '9')) return 0;  // no blanks, no signs
    errno = 0;
    char* end;
    v = strtol(s, &end, 10);
    // errno catches a number too large for long, *end catches trailing text as in "12x". v may
    // have been overwritten even when the answer is 0.
    return errno == 0 && *end == 0 && v >= lo && v <= hi;
}

// Starts at kind 1, so Human cannot be chosen. Case is ignored: "mega-x" gives 4.
static int kind_named(const char* name)
{
    for (int k = 1; k < NUM_AI_KINDS; k++)
        if (strcasecmp(name, ai_name_list[k]) == 0) return k;
    return -1;
}

static std::string known_kinds()
{
    std::string s;
    for (int k = 1; k < NUM_AI_KINDS; k++) {
        if (k > 1) s += ", ";
        s += ai_name_list[k];
    }
    return s;
}

void arena_usage(FILE* f)
{
    fprintf(f,
            "usage: vorna-arena --players KIND,KIND[,...] [--games N] [--board 4-12] [--hand 3-7]\n"
            "                   [--seed N] [--jobs N] [--round-robin] [--csv FILE]\n"
            "                   [--param NAME=VALUE ...]\n"
            "       vorna-arena --players KIND,KIND[,...] --replay SEED [--board N] [--hand N]\n"
            "       vorna-arena --signature\n"
            "       vorna-arena --help\n"
            "Plays computer players against each other without a screen and prints\n"
            "the wins and points of each kind. See vorna-arena(6).\n"
            "kinds: %s\n"
            "parameters (--param, repeatable):\n",
            known_kinds().c_str());
    ai_param_list(f);
}

// Fills o from the command line; returns 0 for a usable one, or 2 with the reason in why. Checks
// that involve several options wait until the loop is over, so the order of the options does not
// matter. A --param setting is not stored in o: it takes effect at once through ai_param_set().
int arena_parse(int argc, char** argv, arena_options& o, char* why, int why_len)
{
    memset(&o, 0, sizeof o);
    o.games = 100;
    o.board = 6;
    o.hand = 3;
    o.seed = 1;
    o.jobs = 1;
    // One job per online processor, at most 64; it stays at 1 when the system gives no number.
    long jobs = sysconf(_SC_NPROCESSORS_ONLN);
    if (jobs >= 1) o.jobs = jobs > 64 ? 64 : (int)jobs;

    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* val = i + 1 < argc ? argv[i + 1] : nullptr;
        long v;
        if (!strcmp(a, "--round-robin")) {
            o.round_robin = 1;
            continue;
        }
        if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
            // Ends the parse at once: what follows --help is not looked at, and no player list is
            // required.
            o.help = 1;
            return 0;
        }
        if (!strcmp(a, "--signature")) {
            o.signature = 1;
            continue;
        }
        static const char* const with_value[] = {"--players", "--games", "--board", "--hand",
                                                 "--seed",    "--replay", "--jobs", "--csv",
                                                 "--param"};
        int known = 0;
        for (const char* w : with_value) known |= !strcmp(a, w);
        // Tested before the value, so that an unknown last option is reported as unknown and not
        // as lacking a value.
        if (!known) {
            snprintf(why, why_len, "unknown option '%.40s'", a);
            return 2;
        }
        if (!val) {
            snprintf(why, why_len, "%s needs a value", a);
            return 2;
        }
        i++;
        if (!strcmp(a, "--param")) {
            if (!ai_param_set(val, why, why_len)) return 2;
        } else if (!strcmp(a, "--players")) {
            // A repeated --players replaces the earlier list instead of adding to it.
            o.nkinds = 0;
            std::string list = val;
            size_t start = 0;
            for (;;) {
                size_t comma = list.find(',', start);
                // After the last comma the piece runs to the end of the string. An empty piece, as
                // in "Master,,Rookie", matches no kind and is refused.
                std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
                int k = kind_named(name.c_str());
                if (k < 0) {
                    snprintf(why, why_len, "unknown player kind '%.40s'; the kinds are %s", name.c_str(),
                             known_kinds().c_str());
                    return 2;
                }
                if (o.nkinds == ARENA_MAX_KINDS) {
                    snprintf(why, why_len, "at most %i players (%i kinds in a round robin)", MAX_PLAYERS,
                             ARENA_MAX_KINDS);
                    return 2;
                }
                o.kinds[o.nkinds++] = k;
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (!strcmp(a, "--games")) {
            if (!read_number(val, 1, ARENA_MAX_GAMES, v)) {
                snprintf(why, why_len, "--games takes a whole number from 1 to %i, not '%.40s'", ARENA_MAX_GAMES,
                         val);
                return 2;
            }
            o.games = (int)v;
        } else if (!strcmp(a, "--board")) {
            if (!read_number(val, 4, MAX_NUMSQ, v)) {
                snprintf(why, why_len, "--board takes a side from 4 to %i, not '%.40s'", MAX_NUMSQ, val);
                return 2;
            }
            o.board = (int)v;
        } else if (!strcmp(a, "--hand")) {
            if (!read_number(val, 3, MAX_HAND, v)) {
                snprintf(why, why_len, "--hand takes a hand size from 3 to %i, not '%.40s'", MAX_HAND, val);
                return 2;
            }
            o.hand = (int)v;
        } else if (!strcmp(a, "--seed") || !strcmp(a, "--replay")) {
            unsigned seed;
            if (!parse_seed(val, 0, seed, nullptr, 0)) {
                snprintf(why, why_len, "%s takes a seed from %u to %u, not '%.40s'", a, SEED_MIN, SEED_MAX, val);
                return 2;
            }
            // The third character tells the two options apart: 's' in --seed, 'r' in --replay.
            if (a[2] == 's') {
                o.seed = seed;
            } else {
                o.replay = 1;
                o.replay_seed = seed;
            }
        } else if (!strcmp(a, "--jobs")) {
            if (!read_number(val, 1, 64, v)) {
                snprintf(why, why_len, "--jobs takes a number from 1 to 64, not '%.40s'", val);
                return 2;
            }
            o.jobs = (int)v;
        } else {
            // Of the options in with_value only --csv is left here. The pointer into argv is kept,
            // so argv must outlive o.
            o.csv = val;
        }
    }
    // The signature plays its own fixed games, so it needs no players and no seed range.
    if (o.signature) return 0;
    if (o.nkinds == 0) {
        snprintf(why, why_len, "--players is missing");
        return 2;
    }
    if (o.nkinds < 2) {
        snprintf(why, why_len, "a game needs at least 2 players");
        return 2;
    }
    // A round robin seats two kinds at a time, so only there may the list be longer than a table.
    if (o.nkinds > MAX_PLAYERS && !o.round_robin) {
        snprintf(why, why_len, "at most %i players (%i kinds in a round robin)", MAX_PLAYERS, ARENA_MAX_KINDS);
        return 2;
    }
    if (o.round_robin && o.replay) {
        snprintf(why, why_len, "--replay plays one game; it does not go with --round-robin");
        return 2;
    }
    // Game g is dealt from seed + g: every game must have a seed of its own.
    if (!o.replay && !seed_range_fits(o.seed, o.games, why, why_len)) return 2;
    return 0;
}

// ---------------------------------------------------------------------------
// Playing.

static double now_ms()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time used so far: a move's think time counts only its own
// work, whatever else the machine is doing (a run's games are played one
// at a time in each process).
static double cpu_ms()
{
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

// Every computer player's move goes through here, to be timed.
static ai_func_t seat_func[MAX_PLAYERS + 1];
// Null when the caller wants no list of moves; the count and the longest time are kept all the
// same.
static std::vector<arena_move>* timed_moves;
static int move_count;
static double longest_move;

// arena_play() installs this as the ai_func of each seat and keeps the real function in seat_func,
// found again by player number. The clock is read directly around the real call, so the
// bookkeeping below is not charged to the player.
static void timed_move(ai_move& move, BOARD* brd, int who, int var)
{
    double t0 = cpu_ms();
    seat_func[who](move, brd, who, var);
    double ms = cpu_ms() - t0;
    move_count++;
    if (ms > longest_move) longest_move = ms;
    if (timed_moves) timed_moves->push_back({(float)ms, who});
}

// FNV-1a over a run of ints.
static unsigned hash_ints(unsigned h, const int* v, int n)
{
    // The bytes are taken by shifting, lowest first, so the result does not depend on the byte
    // order of the machine.
    for (int i = 0; i < n; i++) {
        unsigned x = (unsigned)v[i];
        for (int b = 0; b < 4; b++) {
            h ^= (x >> (8 * b)) & 0xffu;
            h *= 16777619u;
        }
    }
    return h;
}

// Moves the seating on by one place per game: kinds A, B, C sit as B, C, A in game 1. Over nkinds
// games in a row each entry holds each seat once, which evens out the advantage of a seat.
void arena_seats(const int* kinds, int nkinds, int g, int* seats)
{
    for (int s = 0; s < nkinds; s++) seats[s] = kinds[(s + g) % nkinds];
}

// Where a game's console lines go: nowhere, unless one game is shown on
// the console (--replay).
static void (*log_echo)(const char* line) = nullptr;

// Plays one game in the program's global state, so a process can play only one at a time. kinds[0]
// sits as player 1. Sizes, seats and seed must be set before setupgame(), and the totals and the
// board must be read before free_game().
void arena_play(const int* kinds, int nseats, int board, int hand, unsigned seed, arena_game& g,
                std::vector<arena_move>* moves)
{
    memset(&g, 0, sizeof g);
    numplayers = nseats;
    numsq = board;
    piecesowned = hand;
    game_ui = headless_front;  // nothing to show, no pauses, no questions
    // The assignment above resets all the hooks, so the echo has to be put in after it.
    if (log_echo) game_ui.show.console = log_echo;
    ai_wait_timing = 0;
    ai_trace = nullptr;
    for (int s = 1; s <= nseats; s++) {
        int k = kinds[s - 1];
        playertyp& pl = player[s];
        snprintf(pl.name, sizeof pl.name, "%s", ai_name_list[k]);
        seat_func[s] = ai_list[k].ai_func;
        pl.ai_func = timed_move;
        pl.ai_var = ai_list[k].ai_var;
        g.kind[s] = k;
    }
    timed_moves = moves;
    move_count = 0;
    longest_move = 0;

    game_seed = seed;
    setupgame();
    new_game_board();
    playgame();
    g.seed = seed;
    g.nseats = nseats;
    // winner goes back to 0 when a total equals the best so far, and a higher one later clears the
    // tie: totals 5, 5, 8 give seat 3. Starting from -1 lets a total of 0 count as well.
    int best = -1, winner = 0;
    for (int s = 1; s <= nseats; s++) {
        g.total[s] = player[s].p + player[s].otr;
        if (g.total[s] > best) {
            best = g.total[s];
            winner = s;
        } else if (g.total[s] == best) {
            winner = 0;
        }
    }
    g.winner = winner;
    g.moves = move_count;
    g.think_max_ms = longest_move;
    // A fingerprint of the final board. The squares go in by x, then y, because the hash depends
    // on the order.
    unsigned h = 2166136261u;
    for (int x = 0; x < board; x++)
        for (int y = 0; y < board; y++) {
            int off;
            spot sq = gameboard->get_spot(x, y, off);
            int v[3] = {sq.t, sq.w, sq.m};
            h = hash_ints(h, v, 3);
        }
    g.board_hash = h;
    free_game();
    // Points to the caller's vector, which may not live beyond this call.
    timed_moves = nullptr;
    game_seed = 0;
}

// A pipe can deliver a message in pieces, so this reads on until all n bytes are there. Returns 0
// on an error or when the writer's end closes first, even in the middle of a message.
static int read_all(int fd, void* p, size_t n)
{
    char* c = (char*)p;
    while (n) {
        ssize_t r = read(fd, c, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return 0;
        c += r;
        n -= (size_t)r;
    }
    return 1;
}

// What a worker sends for each game: its number, the game, the number of
// moves, then the moves.
struct game_message {
    int index;
    arena_game game;
    int nmoves;
};

// Kept on both sides: the worker cuts its list to this length, and the parent takes a larger count
// for a broken message.
#define MAX_GAME_MOVES 100000

// The body of a forked child; it does not return. Worker w plays every jobs-th game: with 4 jobs,
// worker 1 plays games 1, 5, 9 and so on. Seating and seed follow from g alone, so the number of
// workers does not change which games are played.
static void worker(int fd, int w, int jobs, const int* kinds, int nkinds, int games, int board, int hand,
                   unsigned seed)
{
    arena_worker_signals();
    std::vector<arena_move> moves;
    for (int g = w; g < games; g += jobs) {
        int seats[MAX_PLAYERS];
        arena_seats(kinds, nkinds, g, seats);
        game_message r;
        // The vector is reused, and timed_move() appends to it, so the moves of the previous game
        // must go first.
        moves.clear();
        arena_play(seats, nkinds, board, hand, seed + (unsigned)g, r.game, &moves);
        r.index = g;
        r.nmoves = (int)std::min(moves.size(), (size_t)MAX_GAME_MOVES);
        // The structs travel as raw bytes. That works because both ends are the same program after
        // a fork and share one layout.
        if (!write_all(fd, &r, sizeof r) || !write_all(fd, moves.data(), r.nmoves * sizeof moves[0])) _exit(4);
    }
    // _exit() skips the exit handlers and the stdio buffers the child inherited from the parent.
    _exit(0);
}

// Forks the workers, reads one pipe from each and hands every finished game to sink in the order
// of arrival, not of game number. Returns 0 when all games came in, 1 when a stop signal ended the
// run, and -1 on a failure, which outranks a stop. Games already given to sink are not taken back.
int arena_stream(const int* kinds, int nkinds, int games, int board, int hand, unsigned seed, int jobs,
                 int progress, const arena_sink& sink)
{
    // A worker beyond the number of games would have nothing to play.
    if (jobs > games) jobs = games;
    std::vector<pid_t> pids;
    std::vector<pollfd> fds;
    int failed = 0;
    // Flushed before the forks, so that no child starts with a copy of pending output.
    fflush(stdout);
    fflush(stderr);
    for (int w = 0; w < jobs; w++) {
        int p[2];
        if (pipe2(p, O_CLOEXEC) != 0) {
            failed = 1;
            break;
        }
        pid_t pid = fork();
        if (pid < 0) {
            close(p[0]);
            close(p[1]);
            failed = 1;
            break;
        }
        if (pid == 0) {
            close(p[0]);
            // Drops the read ends of the earlier workers' pipes. If a child kept them open, an
            // earlier worker's write would not fail once the parent has closed its end.
            for (pollfd& f : fds) close(f.fd);
            worker(p[1], w, jobs, kinds, nkinds, games, board, hand, seed);
        }
        arena_worker_started(pid);
        // The parent must not keep the write end, or the end of the worker's output would never
        // show. Closing it before the next fork also keeps it from later workers.
        close(p[1]);
        pids.push_back(pid);
        fds.push_back({p[0], POLLIN, 0});
    }

    int done = 0, open = (int)fds.size();
    std::vector<arena_move> moves;
    double start = now_ms(), shown = 0;
    while (open > 0 && !failed && !arena_stop_signal) {
        // The 200 ms limit lets the loop see a stop signal that arrived just before the call, and
        // refresh the progress line.
        if (poll(fds.data(), fds.size(), 200) < 0) {
            if (errno == EINTR) continue;
            failed = 1;
            break;
        }
        for (pollfd& f : fds) {
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            game_message r;
            // The end of the pipe between two messages is how a worker normally finishes. A header
            // cut short lands here too; the exit status and the count of games are checked after
            // the loop.
            if (!read_all(f.fd, &r, sizeof r)) {
                close(f.fd);
                // poll() passes over negative descriptors, so the entry can stay in the list.
                f.fd = -1;
                open--;
                continue;
            }
            // Checked before use: the index serves as a subscript in arena_run()'s sink, and the
            // count sets the size of the next read.
            if (r.index < 0 || r.index >= games || r.nmoves < 0 || r.nmoves > MAX_GAME_MOVES) {
                failed = 1;
                break;
            }
            moves.resize(r.nmoves);
            if (!read_all(f.fd, moves.data(), r.nmoves * sizeof(arena_move))) {
                failed = 1;
                break;
            }
            done++;
            // A sink that returns 0 ends the run as failed, though pipes already reported ready in
            // this round are still read.
            if (!sink(r.index, r.game, moves.data(), r.nmoves)) failed = 1;
        }
        double t = now_ms();
        // Nothing is shown during the first second; after that the line changes at most five times
        // a second.
        if (progress && t - start > 1000 && t - shown > 200) {
            fprintf(stderr, "\r%i/%i games", done, games);
            shown = t;
        }
    }
    if (progress && shown > 0) fprintf(stderr, "\r%*s\r", 24, "");
    int stopped = arena_stop_signal != 0;
    // Workers may still be playing at this point, so they are stopped before the wait below.
    if (stopped || failed) arena_stop_workers();
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    // Each child is waited for, so none is left as a zombie. After a stop signal an odd exit
    // status is expected and does not count as a failure.
    for (pid_t pid : pids) {
        int status;
        pid_t got;
        do got = waitpid(pid, &status, 0);
        while (got < 0 && errno == EINTR);
        if (!stopped && (got != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) failed = 1;
    }
    arena_workers_gone();
    // A run with games missing is a failure even if each worker ended normally, unless it was
    // stopped.
    if (failed || (!stopped && done != games)) return -1;
    return stopped ? 1 : 0;
}

// Collects a whole run in memory. Games arrive in any order, so each is stored under its number
// and the moves are joined afterwards in game order, whatever the number of jobs. A stopped run
// returns -1 like a failed one, with out only partly filled and moves untouched.
int arena_run(const int* kinds, int nkinds, int games, int board, int hand, unsigned seed, int jobs,
              int progress, std::vector<arena_game>& out, std::vector<arena_move>& moves)
{
    out.assign(games, arena_game());
    std::vector<std::vector<arena_move>> per_game(games);
    int r = arena_stream(kinds, nkinds, games, board, hand, seed, jobs, progress,
                         [&](int g, const arena_game& game, const arena_move* m, int n) {
                             out[g] = game;
                             per_game[g].assign(m, m + n);
                             return 1;
                         });
    if (r != 0) return -1;
    moves.clear();
    for (auto& m : per_game) moves.insert(moves.end(), m.begin(), m.end());
    return 0;
}

// ---------------------------------------------------------------------------
// Figures.

// Solves a x = b for the m x m system in a (row-major), in place; 0 if singular.
static int solve(std::vector<double>& a, std::vector<double>& b, int m)
{
    // Gauss-Jordan elimination: column c is cleared in all the other rows, above and below, so
    // that only the diagonal is left to divide by.
    for (int c = 0; c < m; c++) {
        int piv = c;
        // The largest entry of the column becomes the pivot, which keeps rounding errors small.
        for (int r = c + 1; r < m; r++)
            if (fabs(a[r * m + c]) > fabs(a[piv * m + c])) piv = r;
        // By now a and b may already be changed, so callers that need their matrix again pass a
        // copy.
        if (fabs(a[piv * m + c]) < 1e-12) return 0;
        if (piv != c) {
            for (int k = 0; k < m; k++) std::swap(a[c * m + k], a[piv * m + k]);
            std::swap(b[c], b[piv]);
        }
        for (int r = 0; r < m; r++) {
            if (r == c) continue;
            double f = a[r * m + c] / a[c * m + c];
            for (int k = c; k < m; k++) a[r * m + k] -= f * a[c * m + k];
            b[r] -= f * b[c];
        }
    }
    for (int c = 0; c < m; c++) b[c] /= a[c * m + c];
    return 1;
}

// Fits ratings under which the expected scores match the played ones; score[i][j] holds the points
// i took in its n[i][j] games with j. Only differences between ratings count, so the anchor is
// held at 0. err gets half the width of the 95% interval, and stays 0 for the anchor or where the
// system cannot be solved.
void elo_ratings(int k, const double score[][ARENA_MAX_KINDS], const int n[][ARENA_MAX_KINDS], int anchor,
                 double* elo, double* err)
{
    const double c = log(10.0) / 400.0;
    double r[ARENA_MAX_KINDS] = {0};
    // The free ratings: every kind but the anchor.
    int idx[ARENA_MAX_KINDS], m = 0;
    for (int i = 0; i < k; i++)
        if (i != anchor) idx[m++] = i;
    std::vector<double> h(m * m), g(m);

    // The share of points i should take from j: 400 ahead gives 1 / (1 + 0.1), about 0.91.
    auto expected = [&](int i, int j) { return 1.0 / (1.0 + pow(10.0, (r[j] - r[i]) / 400.0)); };
    // Newton's method on the log-likelihood; one drawn game is added to
    // every pairing that was played.
    for (int iter = 0; iter < 100; iter++) {
        std::fill(h.begin(), h.end(), 0.0);
        std::fill(g.begin(), g.end(), 0.0);
        for (int a = 0; a < m; a++) {
            int i = idx[a];
            for (int j = 0; j < k; j++) {
                if (j == i || n[i][j] == 0) continue;
                // The added draw keeps the ratings finite: a 10-0 result counts as 10.5 out of 11,
                // where a clean sweep would push the difference up without end.
                double games = n[i][j] + 1, s = score[i][j] + 0.5;
                double p = expected(i, j), w = games * p * (1 - p) * c * c;
                // g is the slope of the log-likelihood and h its negated curvature, which is why
                // the step is added to the ratings further down.
                g[a] += c * (s - games * p);
                h[a * m + a] += w;
                // Only free opponents have a column; games against the anchor count on the
                // diagonal alone.
                for (int b = 0; b < m; b++)
                    if (idx[b] == j) h[a * m + b] -= w;
            }
        }
        std::vector<double> step = g, hh = h;
        // Happens, for instance, when a kind has played nobody and its row is all zeros. The
        // ratings then stay as they are.
        if (!solve(hh, step, m)) break;
        double biggest = 0;
        for (int a = 0; a < m; a++) {
            r[idx[a]] += step[a];
            biggest = std::max(biggest, fabs(step[a]));
        }
        if (biggest < 1e-6) break;
    }
    for (int i = 0; i < k; i++) {
        elo[i] = r[i];
        err[i] = 0;
    }
    // The intervals: the inverse of the information matrix at the optimum.
    for (int a = 0; a < m; a++) {
        // Solving for a unit vector gives one column of the inverse. Its entry a is the variance
        // of that rating, and 1.96 standard deviations either way make the 95% interval.
        std::vector<double> hh = h, e(m, 0.0);
        e[a] = 1;
        if (solve(hh, e, m) && e[a] > 0) err[idx[a]] = 1.959963984540054 * sqrt(e[a]);
    }
}

// Condenses a fixed set of games into one number: three for each board side, with 2 to 6 seats and
// hands of 3 to 7. Sizes, kinds and seeds follow from side and round alone, so a changed number
// means that some game went differently.
unsigned arena_signature()
{
    unsigned h = 2166136261u;
    for (int side = 4; side <= MAX_NUMSQ; side++)
        for (int round = 0; round < 3; round++) {
            int nseats = 2 + (side + round) % 5, hand = 3 + (side + 2 * round) % 5;
            int seats[MAX_PLAYERS];
            // Gives kinds 1 to NUM_BASIC_AI_KINDS - 1, so Human is never seated.
            for (int s = 0; s < nseats; s++) seats[s] = 1 + (s + side + round) % (NUM_BASIC_AI_KINDS - 1);
            // Side 4, round 2 gives 4003; no two of these games share a seed.
            unsigned seed = 1000u * side + round + 1;
            arena_game g;
            arena_play(seats, nseats, side, hand, seed, g, nullptr);
            int v[4] = {g.winner, g.moves, (int)g.board_hash, nseats};
            h = hash_ints(h, v, 4);
            // Totals are stored by player number, so the seats begin at index 1.
            h = hash_ints(h, g.total + 1, nseats);
        }
    return h;
}

// ---------------------------------------------------------------------------
// The run.

// The game log's lines of the console (the others tell the seed and the
// game's progress), on standard output.
static void print_log_line(const char* line)
{
    if (line[0] == '>' && line[1] == ' ') printf("%s\n", line + 2);
}

// One game on the console: its log lines, then the result.
static int replay(const arena_options& o)
{
    arena_game g;
    // Set for this one game only; arena_play() reads it while it prepares the front end.
    log_echo = print_log_line;
    arena_play(o.kinds, o.nkinds, o.board, o.hand, o.replay_seed, g, nullptr);
    log_echo = nullptr;
    printf("seed %u:", g.seed);
    for (int s = 1; s <= g.nseats; s++) printf(" %s %i", player[s].name, g.total[s]);
    if (g.winner)
        printf("; seat %i (%s) wins\n", g.winner, ai_name_list[g.kind[g.winner]]);
    else
        printf("; tied\n");
    return 0;
}

// A sink that sums each game and writes its row.
static arena_sink tally_and_write(arena_tally& t, arena_tally* also, arena_csv& csv, int& write_failed)
{
    // The sink holds references to t, csv and write_failed, so these must live until the run has
    // ended.
    return [&t, also, &csv, &write_failed](int, const arena_game& g, const arena_move* m, int n) {
        tally_game(t, g, m, n);
        if (also) tally_game(*also, g, m, n);
        if (csv.fd >= 0 && !write_failed) {
            double think = 0;
            for (int i = 0; i < n; i++) think += m[i].ms;
            if (!csv_row(csv, g, think)) {
                // write_failed is both the flag and the reason, so it must not be 0 even when
                // errno is.
                write_failed = errno ? errno : EIO;
                return 0;
            }
            // Registered with the first row, since before that the file has no game in it to keep.
            if (csv.rows == 1) arena_keep_on_exit(csv.tmp.c_str(), csv.path.c_str());
        }
        return 1;
    };
}

// What ends a run early, said on standard error; the run's exit code.
static int run_stopped(int r, const arena_csv& csv, int write_failed, long long finished)
{
    // Tested first: a failed write makes the sink return 0, so the run also comes back as -1 and
    // would otherwise be blamed on a worker.
    if (write_failed) {
        fprintf(stderr, "vorna-arena: cannot write %s: %s\n", csv.tmp.c_str(), strerror(write_failed));
        return 1;
    }
    if (r == 1) {
        fprintf(stderr, "vorna-arena: stopped by %s after %lld finished games\n", arena_stop_name(), finished);
        return arena_stop_code();
    }
    if (r != 0) {
        fprintf(stderr, "vorna-arena: a worker failed\n");
        return 1;
    }
    return 0;
}

static int one_table(const arena_options& o, arena_csv& csv)
{
    arena_tally t;
    int write_failed = 0;
    int r = arena_stream(o.kinds, o.nkinds, o.games, o.board, o.hand, o.seed, o.jobs, isatty(2),
                         tally_and_write(t, nullptr, csv, write_failed));
    int code = run_stopped(r, csv, write_failed, t.games);
    // With no finished game there is no table to print, and the exit code must not be 0.
    if (t.games == 0) return code ? code : 1;
    // A run cut short still shows what was finished. The workers advance side by side, so those
    // games need not be the first ones of the seed range.
    if (t.games < o.games)
        printf("%lld of %i games of %i players, board %i, hand %i, seeds from %u to %u\n", t.games, o.games,
               o.nkinds, o.board, o.hand, o.seed, o.seed + (unsigned)o.games - 1);
    else
        printf("%i games of %i players, board %i, hand %i, seeds %u to %u\n", o.games, o.nkinds, o.board, o.hand,
               o.seed, o.seed + (unsigned)o.games - 1);
    print_table(stdout, o.kinds, o.nkinds, t);
    return code;
}

// Plays each pair of list entries as a run of its own, all from the same first seed. pk sums one
// pairing and all sums the whole event. When a run ends early, its finished games are still scored
// before the loops stop.
static int round_robin(const arena_options& o, arena_csv& csv)
{
    double score[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    int n[ARENA_MAX_KINDS][ARENA_MAX_KINDS] = {{0}};
    arena_tally all;
    int code = 0, write_failed = 0;
    printf("round robin, %i games a pairing, board %i, hand %i\n", o.games, o.board, o.hand);
    for (int i = 0; i < o.nkinds && !code; i++)
        for (int j = i + 1; j < o.nkinds && !code; j++) {
            int pair[2] = {o.kinds[i], o.kinds[j]};
            arena_tally pk;
            int r = arena_stream(pair, 2, o.games, o.board, o.hand, o.seed, o.jobs, isatty(2),
                                 tally_and_write(pk, &all, csv, write_failed));
            code = run_stopped(r, csv, write_failed, all.games);
            // A kind against itself says nothing about relative strength, so it gets no score; its
            // games still count in all.
            if (pair[0] == pair[1] || pk.games == 0) continue;
            const kind_stats& a = pk.kind[pair[0]];
            int played = (int)pk.games;
            // A tie is worth half a point to each side: 55 wins and 10 ties in 100 games give 60
            // against 40.
            score[i][j] = a.wins + 0.5 * a.ties;
            score[j][i] = played - score[i][j];
            n[i][j] = n[j][i] = played;
            double lo, hi;
            wilson_interval(score[i][j], played, lo, hi);
            printf("%-*s vs %-*s %.3f [%.3f, %.3f]", kind_width(), ai_name_list[pair[0]], kind_width(),
                   ai_name_list[pair[1]],
                   score[i][j] / played, lo, hi);
            if (played < o.games) printf(" (%i of %i games)", played, o.games);
            printf("\n");
        }
    if (all.games == 0) return code ? code : 1;
    int anchor = 0;
    // Kind 1 is the zero point when it takes part, otherwise the first kind on the list.
    for (int i = 0; i < o.nkinds; i++)
        if (o.kinds[i] == 1) anchor = i;
    double elo[ARENA_MAX_KINDS], err[ARENA_MAX_KINDS];
    elo_ratings(o.nkinds, score, n, anchor, elo, err);
    printf("\n%-*s %6s %8s   (anchored at %s = 0)\n", kind_width(), "kind", "Elo", "95%", ai_name_list[o.kinds[anchor]]);
    std::vector<int> order;
    for (int i = 0; i < o.nkinds; i++) order.push_back(i);
    // The stable sort leaves equal ratings in the order of the command line.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return elo[a] > elo[b]; });
    for (int r = 0; r < o.nkinds; r++) {
        int i = order[r];
        printf("%-*s %6.0f %8s\n", kind_width(), ai_name_list[o.kinds[i]], elo[i],
               i == anchor ? "" : (std::string("+/- ") + std::to_string((int)lround(err[i]))).c_str());
    }
    printf("\n");
    print_table(stdout, o.kinds, o.nkinds, all);
    return code;
}

// Returns the exit code: 2 for a bad command line or a CSV file that cannot be opened, 1 for a
// failed run or file, and arena_stop_code() after a signal. Only full runs get as far as the file
// and the signal handling; help, signature and replay return before that.
int arena_main(int argc, char** argv)
{
    arena_options o;
    char why[200];
    if (arena_parse(argc, argv, o, why, sizeof why) != 0) {
        fprintf(stderr, "vorna-arena: %s (see vorna-arena --help)\n", why);
        return 2;
    }
    if (o.help) {
        arena_usage(stdout);
        return 0;
    }
    if (o.signature) {
        printf("%u\n", arena_signature());
        return 0;
    }
    if (o.replay) return replay(o);

    arena_csv csv;
    if (o.csv && !csv_open(csv, o.csv, why, sizeof why)) {
        fprintf(stderr, "vorna-arena: %s\n", why);
        return 2;
    }
    // Must come before the first worker is forked, so that a signal during the run reaches
    // arena_stream()'s loop.
    arena_catch_signals();
    int code = o.round_robin ? round_robin(o, csv) : one_table(o, csv);
    // A second signal while the rows are flushed and renamed still keeps
    // them: the rename is forgotten only once it is done here.
    int finished = !o.csv || csv_finish(csv, why, sizeof why);
    arena_keep_on_exit(nullptr, nullptr);
    if (!finished) {
        fprintf(stderr, "vorna-arena: %s\n", why);
        // A failed finish turns a success into 1 but does not hide the code of a run that had
        // already ended badly.
        if (code == 0) code = 1;
    }
    return code;
}
