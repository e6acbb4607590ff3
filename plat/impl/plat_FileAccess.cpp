/*
 * Answers yes-or-no questions about a path by asking the system afresh each time; a false result
 * does not tell a missing file from a failed check.
 */
#include "plat/plat_FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/plat_SystemPath.h"

bool plat_fileExists(std::string const& path) { return ::access(plat_systemPath(path).c_str(), F_OK) == 0; }

bool plat_fileReadable(std::string const& path) { return ::access(plat_systemPath(path).c_str(), R_OK) == 0; }

// A missing file is tested by really creating it and removing it again; O_EXCL ensures that only a
// file made here gets unlinked.
bool plat_fileWriteable(std::string const& path) {
  std::string const system = plat_systemPath(path);
  if (::access(system.c_str(), F_OK) == 0) return ::access(system.c_str(), W_OK) == 0;
  int const fd = ::open(system.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(system.c_str());
  return true;
}

// Directories carry execute bits too, hence the regular-file test.
bool plat_fileExecutable(std::string const& path) {
  std::string const system = plat_systemPath(path);
  struct stat st;
  return ::stat(system.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(system.c_str(), X_OK) == 0;
}

bool plat_isDirectory(std::string const& path) {
  struct stat st;
  return ::stat(plat_systemPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
