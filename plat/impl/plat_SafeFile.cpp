/*
 * Provides steps from which a file can be replaced through a new one: create it under an unused
 * name, copy the permissions, rename it, then sync the directory that holds the name. The
 * functions share no state; apart from the yes-or-no test and the path lookup, they signal failure
 * with -1 and errno.
 */
#include "plat/plat_SafeFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "plat/plat_SystemPath.h"

namespace {

int OpenRetrying(std::string const& system, int flags, unsigned mode) {
  int fd;
  do {
    fd = ::open(system.c_str(), flags, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string ParentOf(std::string const& system) {
  std::string::size_type const slash = system.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return system.substr(0, slash);
}

// The process's umask, read without changing it (umask(2) would, for a
// moment, on every thread); 022 where the system does not tell.
mode_t CurrentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return 022;
  unsigned mask = 022;
  char line[256];
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
  std::fclose(status);
  return static_cast<mode_t>(mask & 0777);
}

}  // namespace

// O_EXCL makes the call fail if the name exists in any form, a dangling symbolic link included, so
// the descriptor always belongs to a newly made file.
int plat_createFileExclusive(std::string const& path, bool readWrite, unsigned mode) {
  int const access = readWrite ? O_RDWR : O_WRONLY;
  return OpenRetrying(plat_systemPath(path), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int plat_openFileNoFollow(std::string const& path) {
  return OpenRetrying(plat_systemPath(path), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
}

int plat_removeFile(std::string const& path) { return ::unlink(plat_systemPath(path).c_str()); }

// lstat sees a dangling link as taken. An error other than ENOENT also counts as taken, because it
// does not prove the name free.
bool plat_nameTaken(std::string const& path) {
  struct stat st;
  return ::lstat(plat_systemPath(path).c_str(), &st) == 0 || errno != ENOENT;
}

int plat_renameFile(std::string const& from, std::string const& to) {
  return ::rename(plat_systemPath(from).c_str(), plat_systemPath(to).c_str());
}

// A rename or creation changes the directory, not the file's data, so the directory needs its own
// fsync to survive a crash.
int plat_syncParentDirectory(std::string const& path) {
  int const fd = OpenRetrying(ParentOf(plat_systemPath(path)), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  int const result = ::fsync(fd);
  int const saved = errno;
  ::close(fd);
  errno = saved;
  return result;
}

int plat_copyPermissions(std::string const& path, int fd) {
  struct stat st;
  if (::stat(plat_systemPath(path).c_str(), &st) == 0) return ::fchmod(fd, st.st_mode & 07777);
  if (errno != ENOENT) return -1;
  // With no file to copy from, the mode is what a plain creation would give: 0666 with umask 022
  // makes 0644. fchmod ignores the umask, so it is applied by hand.
  return ::fchmod(fd, 0666 & ~CurrentUmask());
}

// Follows links in the last component, at most 40 so that a cycle ends. A relative target counts
// from the link's directory: "/a/link" pointing to "b" gives "/a/b". The normal end is readlink
// failing on something that is not a link.
std::string plat_resolveLinks(std::string const& path) {
  std::string current = plat_systemPath(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::vector<char> target(4096);
    ssize_t const n = ::readlink(current.c_str(), target.data(), target.size());
    // A target that fills the buffer may have been cut off, so it is not followed.
    if (n < 0 || static_cast<size_t>(n) >= target.size()) break;
    std::string next(target.data(), static_cast<size_t>(n));
    if (next.empty()) break;
    if (next[0] != '/') {
      std::string::size_type const slash = current.rfind('/');
      next = slash == std::string::npos ? next : current.substr(0, slash + 1) + next;
    }
    current = next;
  }
  return plat_libraryPath(current);
}

int plat_randomBytes(void* buffer, size_t n) {
  char* p = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < n) {
    ssize_t const got = ::getrandom(p + done, n - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(got);
  }
  return 0;
}

int plat_processId() { return static_cast<int>(::getpid()); }
