// Reading plain files only: see plain_file.h.
#include "plain_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// The texts are whole clauses, because fopen_plain copies them unchanged into its reason.
const char* file_kind(unsigned mode)
{
    if (S_ISREG(mode)) return "it is a plain file";
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a plain file";
}

FILE* fopen_plain(const char* path, char* why, int why_len)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its type could
    // be looked at.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, since the lstat and stat calls below may overwrite errno before it is
        // reported.
        int err = errno;
        struct stat st;
        if (err == ELOOP)
            snprintf(why, (size_t)why_len, "it is a link that leads round in a loop");
        else if (err == ENOENT && lstat(path, &st) == 0 && S_ISLNK(st.st_mode))
            snprintf(why, (size_t)why_len, "it is a link to a file that is not there");
        else if (err != ENOENT && stat(path, &st) == 0 && !S_ISREG(st.st_mode))
            snprintf(why, (size_t)why_len, "%s", file_kind(st.st_mode));  // a socket
        else
            snprintf(why, (size_t)why_len, "%s", strerror(err));
        errno = err;
        return nullptr;
    }
    struct stat st;
    // The open descriptor is asked, not the path, so the answer holds for the very file that will
    // be read even if the path is replaced meanwhile.
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err || !S_ISREG(st.st_mode)) {
        close(fd);
        snprintf(why, (size_t)why_len, "%s", err ? strerror(err) : file_kind(st.st_mode));
        errno = err ? err : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    // Plain files do not block; reads then wait for the disk as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        err = errno;
        // A failed fdopen does not take over the descriptor, so it must be closed here.
        close(fd);
        snprintf(why, (size_t)why_len, "%s", strerror(err));
        errno = err;
    }
    return f;
}
