// A saved game worked out in a child process while the player looks at the
// intro and the resume question.
#include "resume_ahead.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "history.h"
#include "vorna.h"

namespace {

pid_t child = -1;
int from_child = -1;  // the read end of the child's pipe
game_record asked;    // the record the child works out

int write_all(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return 0;
        p += w;
        n -= (size_t)w;
    }
    return 1;
}

int read_all(int fd, std::string& out)
{
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) return 1;
        out.append(buf, (size_t)n);
    }
}

void reap()
{
    if (from_child >= 0) close(from_child);
    from_child = -1;
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    child = -1;
}

// What the child sends: 1 and the game with its kept turn starts, or 0 and
// the reason.
//   ok (int) | why (char[200]) | game | number of starts (int) | (turn, game)...
[[noreturn]] void child_works(const game_record& r, resume_fn resume, int to_parent)
{
    // Out of the player's way: nothing on the console, nothing left behind
    // when the game ends first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
    }
    history_keep(1);
    char why[200] = "";
    int ok = resume(r, why, sizeof why);
    std::string out;
    out.append((const char*)&ok, sizeof ok);
    out.append(why, sizeof why);
    if (ok) {
        game_pack(the_game, out);
        int n = 0;
        for (int t = 0; t <= game_rec_done; t++) n += history_has(t);
        out.append((const char*)&n, sizeof n);
        for (int t = 0; t <= game_rec_done; t++) {
            const game_state* g = history_start(t);
            if (!g) continue;
            out.append((const char*)&t, sizeof t);
            game_pack(*g, out);
        }
    }
    write_all(to_parent, out.data(), out.size());
    _exit(0);
}

}  // namespace

int resume_ahead_start(const game_record& r, resume_fn resume)
{
    resume_ahead_cancel();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 0;
    asked = r;
    fflush(nullptr);  // nothing buffered is written twice
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    if (pid == 0) {
        close(fds[0]);
        child_works(asked, resume, fds[1]);
    }
    close(fds[1]);
    child = pid;
    from_child = fds[0];
    return 1;
}

int resume_ahead_take(char* why, int why_len)
{
    if (child <= 0) return -1;
    std::string in;
    int got = read_all(from_child, in);
    reap();
    int ok = 0;
    char said[200];
    if (!got || in.size() < sizeof ok + sizeof said) return -1;
    memcpy(&ok, in.data(), sizeof ok);
    memcpy(said, in.data() + sizeof ok, sizeof said);
    said[sizeof said - 1] = 0;
    size_t pos = sizeof ok + sizeof said;
    if (!ok) {
        if (why) snprintf(why, why_len, "%s", said);
        return 0;
    }
    // Everything is read before anything is put in place. (The games are
    // made as copies: a new game value's board would rescore the table.)
    game_state g(the_game);
    int n = 0;
    if (!game_unpack(in, pos, asked, g) || pos + sizeof n > in.size()) return -1;
    memcpy(&n, in.data() + pos, sizeof n);
    pos += sizeof n;
    std::vector<std::pair<int, game_state>> starts;
    for (int i = 0; i < n; i++) {
        int turn = -1;
        if (pos + sizeof turn > in.size()) return -1;
        memcpy(&turn, in.data() + pos, sizeof turn);
        pos += sizeof turn;
        starts.emplace_back(turn, g);
        if (turn < 0 || !game_unpack(in, pos, asked, starts.back().second)) return -1;
    }
    if (pos != in.size()) return -1;
    history_clear();
    for (const auto& s : starts) history_put_start(s.first, s.second);
    game_restore(g);
    return 1;
}

void resume_ahead_cancel()
{
    if (child > 0) kill(child, SIGKILL);
    reap();
}
