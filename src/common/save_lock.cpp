// One writer per save: see save_lock.h.
#include "save_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

// Holds an flock on a file beside the save through one descriptor, kept open as long as the lock
// is wanted, and remembers in others whether another holder was met.
static int lock_fd = -1;
static int others = 0;  // another copy holds the lock

int take_save_lock(const char* save)
{
    if (lock_fd >= 0) return 1;
    std::string name = std::string(save) + ".lock";
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        others = 0;
        return 1;
    }
    int r;
    do r = flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Only EWOULDBLOCK means another holder; after other errors the save still counts as ours.
        int busy = errno == EWOULDBLOCK;
        close(fd);
        others = busy;
        return !busy;
    }
    lock_fd = fd;
    others = 0;
    return 1;
}

int save_is_ours()
{
    return !others;
}

void drop_save_lock()
{
    if (lock_fd >= 0) close(lock_fd);
    lock_fd = -1;
    others = 0;
}
