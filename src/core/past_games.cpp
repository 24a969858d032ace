// The players' record of past games, kept in a text file of one line per
// game, appended under a lock.
#include "past_games.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "plain_file.h"
#include "replay.h"
#include "vorna_ai.h"
#include "write_all.h"

// A name as one field: tabs and line breaks become spaces.
static std::string field(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return r;
}

// The result has no line break; history_append adds it. Seven fields come first, then kind, total
// and name for each seat, so a two-seat game has 13 fields. history_parse_line reads this same
// layout by position: a change here needs the same change there, and records already written would
// no longer parse.
std::string history_format(const history_game& g)
{
    char head[160];
    snprintf(head, sizeof head, "game\t%s\t%i\t%i\t%u\t%i\t%i", field(g.date).c_str(), g.board, g.hand, g.seed,
             g.winner, g.nseats);
    std::string s = head;
    // The second bound keeps the index inside the seats a game can have, whatever nseats says.
    for (int i = 1; i <= g.nseats && i <= MAX_PLAYERS; i++) {
        char seat[40];
        snprintf(seat, sizeof seat, "\t%i\t%i\t", g.kind[i], g.total[i]);
        s += seat;
        s += field(g.name[i]);
    }
    return s;
}

static int whole_number(const std::string& s, long lo, long hi, long& v)
{
    // Eleven characters hold the longest value asked for, 4294967295, and a sign. An empty field
    // is refused here because strtol would quietly give 0 for it.
    if (s.empty() || s.size() > 11) return 0;
    char* end = nullptr;
    v = strtol(s.c_str(), &end, 10);
    // Reading must have stopped at the end of the text, so "12x" fails. v is already overwritten
    // when the check fails, so callers use it only after a 1.
    return *end == 0 && v >= lo && v <= hi;
}

// Takes one line without its line break. g is assigned only after every field has passed, so a
// refused line leaves the caller's game as it was.
int history_parse_line(const std::string& line, history_game& g)
{
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // With no tab left the count is npos, which takes the rest of the line. Empty fields are
        // kept, so positions never shift.
        f.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    long v[5];
    if (f.size() < 7 || f[0] != "game" || f[1].size() > 40) return 0;
    // The seat count f[6] is checked before the winner f[5], because v[4] is the winner's upper
    // limit. Winner 0 is allowed: it marks a tie for first place.
    if (!whole_number(f[2], 4, MAX_NUMSQ, v[0]) || !whole_number(f[3], 3, MAX_HAND, v[1]) ||
        !whole_number(f[4], 0, 4294967295L, v[2]) || !whole_number(f[6], 2, MAX_PLAYERS, v[4]) ||
        !whole_number(f[5], 0, v[4], v[3]))
        return 0;
    // This must pass before the loop below, which indexes the fields of every seat without further
    // checks.
    if (f.size() != 7 + 3 * (size_t)v[4]) return 0;
    history_game r;
    r.date = f[1];
    r.board = (int)v[0];
    r.hand = (int)v[1];
    r.seed = (unsigned)v[2];
    r.winner = (int)v[3];
    r.nseats = (int)v[4];
    // Seat i starts at field 7 + 3 * (i - 1): seat 2 has its kind in f[10], total in f[11] and
    // name in f[12].
    for (int i = 1; i <= r.nseats; i++) {
        long k, t;
        const std::string& name = f[7 + 3 * (i - 1) + 2];
        if (!whole_number(f[7 + 3 * (i - 1)], 0, NUM_AI_KINDS - 1, k) ||
            !whole_number(f[8 + 3 * (i - 1)], -100000, 100000, t) || name.size() >= sizeof player[0].name)
            return 0;
        r.kind[i] = (int)k;
        r.total[i] = (int)t;
        r.name[i] = name;
    }
    g = r;
    return 1;
}

// Reads the text of an open file from its start.
static int read_fd(int fd, std::string& s)
{
    s.clear();
    if (lseek(fd, 0, SEEK_SET) < 0) return 0;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) return 1;
        // The limit is tested after each block, so the text can pass it by at most one buffer
        // before reading stops.
        s.append(buf, (size_t)n);
        if (s.size() > (64u << 20)) return 0;  // far beyond any record of games
    }
}

// Stops at the first bad line with the reason in why; out then still holds the games before it, so
// only a return of 1 makes it a whole record.
static int parse_all(const std::string& text, std::vector<history_game>& out, std::string& why)
{
    out.clear();
    size_t nl = text.find('\n');
    if (nl == std::string::npos || text.compare(0, nl, HISTORY_HEADER) != 0) {
        why = "it does not begin with \"" HISTORY_HEADER "\"";
        return 0;
    }
    size_t pos = nl + 1;
    int line_no = 1;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        line_no++;
        // Every game is written with its line break, so a last line without one is taken as an
        // unfinished write, even if its fields would parse.
        if (end == std::string::npos) {
            why = "line " + std::to_string(line_no) + " is cut short";
            return 0;
        }
        history_game g;
        if (!history_parse_line(text.substr(pos, end - pos), g)) {
            why = "line " + std::to_string(line_no) + " is not a game";
            return 0;
        }
        out.push_back(g);
        pos = end + 1;
    }
    return 1;
}

int history_read(const char* path, std::vector<history_game>& out, std::string& why)
{
    out.clear();
    // Only a plain file is read: a pipe put in its place would wait for ever.
    char reason[160];
    FILE* f = fopen_plain(path, reason, sizeof reason);
    if (!f) {
        // errno must be looked at before any other call can change it.
        why = errno == ENOENT ? std::string("there is no record yet") : std::string(reason);
        return 0;
    }
    // Shared with other readers, but it waits for the exclusive lock in history_append, so a line
    // is not read half written. Closing the file releases it.
    flock(fileno(f), LOCK_SH);
    std::string text;
    int ok = read_fd(fileno(f), text);
    fclose(f);
    if (!ok) {
        why = "it cannot be read";
        return 0;
    }
    return parse_all(text, out, why);
}

// Returns 1 once the game is written. note can be filled even then, when a damaged record was set
// aside on the way. Each pass opens the path afresh, since the file behind it may have been
// replaced.
int history_append(const char* path, const history_game& g, std::string& note)
{
    note.clear();
    for (int attempt = 0; attempt < 3; attempt++) {
        // Opened for reading too, as the old text is checked first. O_APPEND sends the write to
        // the end wherever that reading left the position, and O_NONBLOCK keeps the open from
        // hanging on a pipe.
        int fd = open(path, O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            note = std::string("the record of games cannot be written: ") + strerror(errno);
            return 0;
        }
        // Only into a plain file: a pipe put in its place would swallow the game.
        struct stat st;
        int bad = fstat(fd, &st) != 0 ? errno : 0;
        if (bad || !S_ISREG(st.st_mode)) {
            close(fd);
            note = std::string("the record of games cannot be written: ") +
                   (bad ? strerror(bad) : file_kind(st.st_mode));
            return 0;
        }
        if (flock(fd, LOCK_EX) != 0) {
            close(fd);
            note = "the record of games cannot be locked";
            return 0;
        }
        // The file may have been set aside by another game while we waited.
        struct stat a, b;
        if (fstat(fd, &a) != 0 || stat(path, &b) != 0 || a.st_ino != b.st_ino) {
            close(fd);
            continue;
        }
        std::string text, why;
        std::vector<history_game> games;
        int ok = read_fd(fd, text);
        // An empty file is one just created: it has no header yet and must not count as damaged.
        if (ok && !text.empty() && !parse_all(text, games, why)) {
            // Not ours, or damaged: kept under another name, a new file begun.
            std::string aside = std::string(path) + ".damaged";
            char stamp[32];
            snprintf(stamp, sizeof stamp, ".%ld", (long)time(nullptr));
            aside += stamp;
            // Renamed while the lock is still held. Another game waiting for this lock then finds
            // a different inode at the path and tries again, instead of adding to the file set
            // aside.
            if (rename(path, aside.c_str()) != 0) {
                close(fd);
                note = std::string("the record of games is damaged (") + why + ") and cannot be set aside";
                return 0;
            }
            note = std::string("the record of games was damaged (") + why + "); it was kept as " + aside +
                   " and a new one begun";
            close(fd);  // drops the lock; the next pass opens the new file
            continue;
        }
        std::string out;
        if (text.empty()) out = HISTORY_HEADER "\n";
        out += history_format(g) + "\n";
        // After a failed read nothing is written, since ok is already 0.
        ok = ok && write_all(fd, out.data(), out.size());
        close(fd);
        if (!ok) {
            note = "the record of games could not be written whole";
            return 0;
        }
        return 1;
    }
    note = "the record of games kept changing while it was written";
    return 0;
}

// Counts games where a seat of kind 0 bears this name and some seat has the given kind. The games
// must be in the order played, as the streak depends on it.
history_stats history_stats_of(const std::vector<history_game>& games, const char* name, int kind)
{
    history_stats s;
    for (const history_game& g : games) {
        int me = 0, against = 0;
        for (int i = 1; i <= g.nseats; i++) {
            if (g.kind[i] == 0 && g.name[i] == name && !me) me = i;
            if (g.kind[i] == kind) against = 1;
        }
        if (!me || !against) continue;
        int best = -1000000, at_best = 0;
        for (int i = 1; i <= g.nseats; i++) {
            // A new best resets the count and the next test then counts that seat itself. Totals
            // 30, 42, 42 end with best 42 and at_best 2: a tie for either 42, a loss for the 30.
            if (g.total[i] > best) {
                best = g.total[i];
                at_best = 0;
            }
            if (g.total[i] == best) at_best++;
        }
        int result = g.total[me] < best ? -1 : at_best > 1 ? 0 : 1;
        // Totals can fall below 0 (points paid away): the first game sets the best.
        if (s.wins + s.ties + s.losses == 0 || g.total[me] > s.best) s.best = g.total[me];
        if (result > 0) s.wins++;
        if (result == 0) s.ties++;
        if (result < 0) s.losses++;
        // Positive for wins in a row, negative for losses. Win, win, loss, loss, tie gives 1, 2,
        // -1, -2, 0.
        if (result == 0)
            s.streak = 0;
        else if ((result > 0) == (s.streak > 0) && s.streak != 0)
            s.streak += result;
        else
            s.streak = result;
    }
    return s;
}

history_game history_of_current_game()
{
    history_game g;
    time_t now = time(nullptr);
    struct tm tmv;
    char date[32] = "";
    if (localtime_r(&now, &tmv)) strftime(date, sizeof date, "%Y-%m-%d %H:%M", &tmv);
    g.date = date;
    g.board = numsq;
    g.hand = piecesowned;
    g.seed = last_seed;
    g.nseats = numplayers;
    int best = -1;
    for (int s = 1; s <= numplayers; s++) {
        g.kind[s] = seat_kind(s);
        g.total[s] = player[s].p + player[s].otr;
        g.name[s] = player[s].name;
        // Seat 1 always sets the first best, an equal total clears the winner, and a higher one
        // later names a winner again: 20, 20, 25 gives 1, then 0, then 3.
        if (s == 1 || g.total[s] > best) {  // totals may be below 0
            best = g.total[s];
            g.winner = s;
        } else if (g.total[s] == best) {
            g.winner = 0;
        }
    }
    return g;
}
