/*
 * Opens files and pipes to serve as a process's streams, all close-on-exec so that a started
 * program does not inherit them by accident.
 */
#include "plat/plat_StreamTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "plat/plat_SystemPath.h"

int plat_openStreamTarget(std::string const& path, bool forWriting, bool append) {
  int flags = O_RDONLY | O_CLOEXEC;
  // Appending keeps existing content; otherwise the file is emptied on opening.
  if (forWriting) flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  std::string const system = plat_systemPath(path);
  int fd;
  do fd = ::open(system.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}


int plat_openPipe(int ends[2]) { return ::pipe2(ends, O_CLOEXEC); }
