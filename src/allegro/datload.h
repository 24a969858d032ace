// Loading a datafile the check has passed, from the checked bytes.
#ifndef DATLOAD_H
#define DATLOAD_H

#include <allegro.h>

#include <vector>

// Loads the datafile at path from `plain`, the bytes datafile_check_plain
// passed for it: the library reads them, unpacked, from a file in memory,
// so it unpacks nothing again and reads what was checked even if the file
// has changed since. Only where no file in memory can be made does the
// library read the path. Null when the library cannot load it.
DATAFILE* load_checked_datafile(const char* path, const std::vector<unsigned char>& plain);

#endif
