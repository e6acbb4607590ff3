/*
 * Applies flock locks and the close-on-exec flag to descriptors the caller already holds,
 * reporting failure by return value with the system's errno.
 */
#include "plat/plat_FileHandle.h"

#include <fcntl.h>
#include <sys/file.h>

int plat_lockFile(int fd, plat_FileLockKind kind, bool noWait) {
  int op = kind == plat_e_LockShared ? LOCK_SH : kind == plat_e_LockExclusive ? LOCK_EX : LOCK_UN;
  if (noWait) op |= LOCK_NB;
  return ::flock(fd, op) == 0 ? 0 : -1;
}

bool plat_setCloseOnExec(int fd) {
  if (fd < 0) return false;
  int const flags = ::fcntl(fd, F_GETFD);
  if (flags < 0) return false;
  return ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}
