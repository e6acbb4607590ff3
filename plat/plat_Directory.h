#ifndef PLAT_PLAT_DIRECTORY_H
#define PLAT_PLAT_DIRECTORY_H

#include <cstdint>
#include <string>
#include <vector>

// Makes the directory (library path form) with the permission bits 0777,
// less the process's umask: 0, or -1 with errno set.
int plat_makeDirectory(std::string const& path);

// One entry of a directory listing.
struct plat_DirectoryEntry {
  std::string name;
  bool isDirectory;
};

// The entries of the directory (library path form) in the system's scan
// order, "." and ".." included. An entry whose type the scan does not tell,
// or a symbolic link, is typed by what it names. False, with nothing read,
// when the directory cannot be opened.
bool plat_listDirectory(std::string const& path, std::vector<plat_DirectoryEntry>& entries);

// Space on the file system that holds path (library path form), measured
// on the nearest existing directory of the path.
struct plat_DiskSpace {
  uint64_t freeToCaller;
  uint64_t totalBytes;
  uint64_t totalFree;
};

// 0, or -1 with errno set.
int plat_diskSpace(std::string const& path, plat_DiskSpace& space);

#endif
