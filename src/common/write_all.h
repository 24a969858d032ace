// Writing a whole buffer to a file descriptor.
#ifndef WRITE_ALL_H
#define WRITE_ALL_H

#include <stddef.h>

// Writes all n bytes at p to fd, going on after short writes and
// interruptions by a signal. Returns 1 when all were written, 0 on an error
// (errno tells which).
int write_all(int fd, const void* p, size_t n);

#endif
