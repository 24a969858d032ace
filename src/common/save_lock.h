// One writer per save: a copy of the game holds a lock beside its save for
// as long as it runs (the system lets it go when the copy ends, however it
// ends), so that a second copy started in the same folder knows and leaves
// the save alone.
#ifndef SAVE_LOCK_H
#define SAVE_LOCK_H

// Takes the lock "<save>.lock" without waiting. Returns 1 when this copy
// holds it (or the lock cannot be made at all, as in a read-only folder,
// where no save can be written anyway), 0 when another running copy holds
// it. Asking again after 1 returns 1.
int take_save_lock(const char* save);

// 1 unless take_save_lock found the save another copy's: the save may be
// read, written and removed.
int save_is_ours();

// Lets the lock go (tests, a copy that moves its save elsewhere).
void drop_save_lock();

#endif
