/*
 * Wraps POSIX file calls on raw descriptors: a path goes through plat_systemPath and is opened,
 * and the resulting descriptor is handed to the other calls until it is closed. No state is kept
 * between calls. Opening, reading, writing and truncating start again when a signal interrupts
 * them.
 */
#include "plat/plat_File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "plat/plat_SystemPath.h"

int plat_openFile(std::string const& path, plat_FileOpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case plat_e_OpenRead:
      flags |= O_RDONLY;
      break;
    case plat_e_OpenUpdate:
      flags |= O_RDWR;
      break;
    case plat_e_OpenCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    case plat_e_OpenToInspect:
      flags |= O_RDONLY | O_NONBLOCK | O_NOCTTY;
      break;
  }
  int fd;
  do {
    fd = ::open(plat_systemPath(path).c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    // Advice only: a file system that ignores it changes nothing.
    int const saved = errno;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    errno = saved;
  }
  return fd;
}

// ENOENT also arises when a directory on the way is missing, so the parent must exist too: "a/b/"
// is cut to "a/b" and "a" is checked, "x" checks "." and "/x" checks "/".
bool plat_isFileNotFound(std::string const& path, int error) {
  if (error != ENOENT) return false;
  std::string system = plat_systemPath(path);
  while (system.size() > 1 && system.back() == '/') system.pop_back();
  std::string::size_type const slash = system.rfind('/');
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : system.substr(0, slash);
  struct stat st;
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t plat_seekFile(int fd, int64_t offset, plat_SeekOrigin origin) {
  int const whence = origin == plat_e_FromStart ? SEEK_SET : origin == plat_e_FromCurrent ? SEEK_CUR : SEEK_END;
  return ::lseek(fd, static_cast<off_t>(offset), whence);
}

int64_t plat_readFile(int fd, void* buffer, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, buffer, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Returns 0 or an errno value; written is exact in both cases, so a caller can tell how much
// arrived before a failure.
int plat_writeFileFully(int fd, void const* buffer, size_t n, size_t& written) {
  char const* p = static_cast<char const*>(buffer);
  written = 0;
  while (written < n) {
    ssize_t const w = ::write(fd, p + written, n - written);
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without progress the loop would never end, so zero bytes written counts as a full device.
    if (w == 0) return errno = ENOSPC;
    written += static_cast<size_t>(w);
  }
  return 0;
}

int plat_syncFile(int fd) { return ::fsync(fd); }

int64_t plat_fileSize(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

int plat_truncateFile(int fd, int64_t size) {
  int r;
  do {
    r = ::ftruncate(fd, static_cast<off_t>(size));
  } while (r < 0 && errno == EINTR);
  return r;
}

int plat_closeFile(int fd) { return ::close(fd); }
