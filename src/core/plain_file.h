// Opening a file the player may have replaced by anything: a folder, a pipe
// (FIFO), a device, a link to nowhere. Reading one of those could block the
// program for ever or feed it without end, so only plain files are read.
#ifndef PLAIN_FILE_H
#define PLAIN_FILE_H

#include <stdio.h>

// What a file of this st_mode is, for a message: "it is a folder", "it is
// a pipe (FIFO), not a file", ...
const char* file_kind(unsigned mode);

// Opens path for reading ("rb") when it is a plain file, without ever
// waiting on a pipe or a device. Returns the stream, or null with errno set
// and a short reason in why ("it is a folder", "it is a link to a file that
// is not there", strerror ...).
FILE* fopen_plain(const char* path, char* why, int why_len);

#endif
