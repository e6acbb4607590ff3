/*
 * Creates and lists directories and measures disk space, converting each given path with
 * plat_systemPath before the system call. Failures come back as -1 or false.
 */
#include "plat/plat_Directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>

#include "plat/plat_SystemPath.h"

int plat_makeDirectory(std::string const& path) { return ::mkdir(plat_systemPath(path).c_str(), 0777); }

bool plat_listDirectory(std::string const& path, std::vector<plat_DirectoryEntry>& entries) {
  std::string const system = plat_systemPath(path);
  DIR* dir = ::opendir(system.c_str());
  if (!dir) return false;
  std::string prefix = system;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  while (struct dirent* e = ::readdir(dir)) {
    bool isDirectory = e->d_type == DT_DIR;
    // Some file systems report no type, and a link reports only itself, so stat follows the name
    // to its target. A dangling link counts as no directory.
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      isDirectory = ::stat((prefix + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({e->d_name, isDirectory});
  }
  ::closedir(dir);
  return true;
}

int plat_diskSpace(std::string const& path, plat_DiskSpace& space) {
  std::string system = plat_systemPath(path);
  if (system.empty()) system = ".";
  struct stat st;
  // A file or a missing name has no space of its own: walk up to the
  // nearest existing directory.
  while (!(::stat(system.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    while (system.size() > 1 && system.back() == '/') system.pop_back();
    // Drops the last component: "/data/new/a.txt" becomes "/data/new", then "/data" if that is
    // missing too. A relative name without a slash ends at ".".
    std::string::size_type const slash = system.rfind('/');
    if (slash == std::string::npos) {
      system = ".";
      break;
    }
    system = slash == 0 ? "/" : system.substr(0, slash);
  }
  struct statvfs vfs;
  if (::statvfs(system.c_str(), &vfs) != 0) return -1;
  // f_bavail leaves out blocks reserved for privileged users, which f_bfree includes.
  space.freeToCaller = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  space.totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  space.totalFree = static_cast<uint64_t>(vfs.f_bfree) * vfs.f_frsize;
  return 0;
}
