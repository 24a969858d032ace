// Loading a checked datafile: see datload.h.
#include "datload.h"

#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include "write_all.h"

// The checked bytes as a file of their own in memory, loaded by the library
// by the name the system gives that file; null when it cannot be made.
static DATAFILE* load_from_memory(const std::vector<unsigned char>& plain, int* made)
{
    *made = 0;
    int fd = memfd_create("vorna-datafile", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    char name[64];
    snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    DATAFILE* d = nullptr;
    if (write_all(fd, plain.data(), plain.size()) && access(name, R_OK) == 0) {
        *made = 1;
        d = load_datafile(name);
    }
    close(fd);
    return d;
}

DATAFILE* load_checked_datafile(const char* path, const std::vector<unsigned char>& plain)
{
    int made;
    DATAFILE* d = load_from_memory(plain, &made);
    if (!made) d = load_datafile(path);
    return d;
}
