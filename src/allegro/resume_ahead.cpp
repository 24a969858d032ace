// A saved game worked out in a child process while the player looks at the
// intro and the resume question.
#include "resume_ahead.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "history.h"
#include "vorna.h"
#include "write_all.h"

namespace {

pid_t child = -1;
int from_child = -1;  // the read end of the child's pipe: a byte when it is done
int answer_fd = -1;   // where the child writes its answer (a file in memory)
game_record asked;    // the record the child works out

// The child's answer, mapped into memory; unmapped when the last game
// made from it (a turn start kept for undo) no longer needs it.
struct answer_bytes {
    const char* data = nullptr;
    size_t size = 0;
    ~answer_bytes()
    {
        if (data) munmap((void*)data, size);
    }
};

void reap()
{
    if (from_child >= 0) close(from_child);
    from_child = -1;
    if (answer_fd >= 0) close(answer_fd);
    answer_fd = -1;
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    child = -1;
}

// What the child writes into the answer file: 1 and the game with its kept
// turn starts, or 0 and the reason; then a byte down the pipe.
//   ok (int) | why (char[200]) | game | number of starts (int) | (turn, game)...
[[noreturn]] void child_works(const game_record& r, resume_fn resume, int answer, int to_parent)
{
    // Out of the player's way: nothing on the console, nothing left behind
    // when the game ends first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The intro and the question the player sees come first.
    if (nice(10) == -1) {
    }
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
    if (write_all(answer, out.data(), out.size())) write_all(to_parent, "1", 1);
    _exit(0);
}

}  // namespace

int resume_ahead_start(const game_record& r, resume_fn resume)
{
    resume_ahead_cancel();
    int fds[2];
    int answer = memfd_create("vorna-resume", MFD_CLOEXEC);
    if (answer < 0) return 0;
    if (pipe2(fds, O_CLOEXEC) != 0) {
        close(answer);
        return 0;
    }
    asked = r;
    fflush(nullptr);  // nothing buffered is written twice
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        close(answer);
        return 0;
    }
    if (pid == 0) {
        close(fds[0]);
        child_works(asked, resume, answer, fds[1]);
    }
    close(fds[1]);
    child = pid;
    from_child = fds[0];
    answer_fd = answer;
    return 1;
}

int resume_ahead_ready(int timeout_ms)
{
    if (from_child < 0) return 0;
    pollfd p = {from_child, POLLIN, 0};
    int n;
    while ((n = poll(&p, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

int resume_ahead_take(char* why, int why_len)
{
    if (child <= 0) return -1;
    char done = 0;
    ssize_t n_done;
    while ((n_done = read(from_child, &done, 1)) < 0 && errno == EINTR) {
    }
    struct stat st;
    auto bytes = std::make_shared<answer_bytes>();
    if (n_done == 1 && fstat(answer_fd, &st) == 0 && st.st_size > 0) {
        void* m = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, answer_fd, 0);
        if (m != MAP_FAILED) {
            bytes->data = (const char*)m;
            bytes->size = (size_t)st.st_size;
        }
    }
    reap();
    const char* in = bytes->data;
    size_t size = bytes->size;
    int ok = 0;
    char said[200];
    if (!in || size < sizeof ok + sizeof said) return -1;
    memcpy(&ok, in, sizeof ok);
    memcpy(said, in + sizeof ok, sizeof said);
    said[sizeof said - 1] = 0;
    size_t pos = sizeof ok + sizeof said;
    if (!ok) {
        if (why) snprintf(why, why_len, "%s", said);
        return 0;
    }
    // The game is read before anything is put in place. (Games are made as
    // copies of one without a record: a new game value's board would
    // rescore the table.)
    auto blank = std::make_shared<game_state>(the_game);
    blank->game_rec.turns.clear();
    game_state g(*blank);
    int n = 0;
    if (!game_unpack(in, size, pos, asked, g) || pos + sizeof n > size) return -1;
    memcpy(&n, in + pos, sizeof n);
    pos += sizeof n;
    // The starts of the turns are made when an undo needs them.
    const size_t one = sizeof(int) + game_packed_size();
    if (n < 0 || (size - pos) / one != (size_t)n || (size - pos) % one != 0) return -1;
    std::vector<char> has;
    std::vector<size_t> at;
    for (int i = 0; i < n; i++, pos += one) {
        int turn = -1;
        memcpy(&turn, in + pos, sizeof turn);
        if (turn < 0 || turn > g.game_rec_done) return -1;
        if (has.size() <= (size_t)turn) {
            has.resize(turn + 1);
            at.resize(turn + 1);
        }
        has[turn] = 1;
        at[turn] = pos + sizeof turn;
    }
    auto rec = std::make_shared<game_record>(asked);
    history_clear();
    history_put_lazy(has, [bytes, at, rec, blank](int turn) -> game_state* {
        std::unique_ptr<game_state> s(new game_state(*blank));
        size_t p = at[turn];
        if (!game_unpack(bytes->data, bytes->size, p, *rec, *s)) return nullptr;
        return s.release();
    });
    game_restore(g);
    return 1;
}

void resume_ahead_cancel()
{
    if (child > 0) kill(child, SIGKILL);
    reap();
}
