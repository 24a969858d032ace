// Writing a whole buffer to a file descriptor: see write_all.h.
#include "write_all.h"

#include <errno.h>
#include <unistd.h>

int write_all(int fd, const void* p, size_t n)
{
    const char* c = (const char*)p;
    while (n > 0) {
        ssize_t w = write(fd, c, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return 0;
        c += w;
        n -= (size_t)w;
    }
    return 1;
}
