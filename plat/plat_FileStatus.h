#ifndef PLAT_PLAT_FILESTATUS_H
#define PLAT_PLAT_FILESTATUS_H

#include <cstdint>
#include <string>

// The status of a file or directory. Times are seconds since 1970 rounded
// to the nearest second; the creation time is the birth time, or the
// modification time where the file system keeps none. A directory's size
// reads 0. The device and the index together name the file: two names
// with equal pairs are one file.
struct plat_FileStatus {
  int64_t size;
  uint64_t device;  // the device of the file system that holds the file
  int64_t index;    // the inode number
  int64_t links;
  int64_t accessTime;
  int64_t modificationTime;
  int64_t creationTime;
  bool isDirectory;
  bool isRegular;
};

// Each answers 0, or -1 with errno set. The path is in the library's form
// and is followed through symbolic links.
int plat_statPath(std::string const& path, plat_FileStatus& status);
int plat_statDescriptor(int fd, plat_FileStatus& status);

#endif
