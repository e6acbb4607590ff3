#ifndef PLAT_PLAT_FILEHANDLE_H
#define PLAT_PLAT_FILEHANDLE_H

// Whole-file advisory locks and inheritance of descriptors.

// The lock kinds of plat_lockFile.
enum plat_FileLockKind { plat_e_LockShared, plat_e_LockExclusive, plat_e_Unlock };

// flock(2) on the descriptor: the lock belongs to the open file, so another
// descriptor of the same file conflicts even within the process. With
// noWait a lock that is taken fails at once. 0 on success; otherwise -1
// with errno as flock left it.
int plat_lockFile(int fd, plat_FileLockKind kind, bool noWait);

// Sets close-on-exec on the descriptor; false for a bad descriptor.
bool plat_setCloseOnExec(int fd);

#endif
