/*
 * Fills one plat_FileStatus from statx, whether the file is given by path or by descriptor; both
 * routes share Fill. A path that ends in a symbolic link reports the link's target.
 */
#include "plat/plat_FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "plat/plat_SystemPath.h"

namespace {

// The nearest second, halves up. Flooring (not truncating toward zero)
// keeps times before 1970 rounded to the nearest second too.
int64_t Seconds(struct statx_timestamp const& t) {
  // tv_nsec counts forward even before 1970: -1.5 s is stored as -2 s plus 500000000 ns and yields
  // -1.
  return static_cast<int64_t>(t.tv_sec) + (t.tv_nsec >= 500000000u ? 1 : 0);
}

int Fill(int dirfd, char const* path, int flags, plat_FileStatus& status) {
  struct statx sx;
  if (::statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return -1;
  status.isDirectory = S_ISDIR(sx.stx_mode);
  status.isRegular = S_ISREG(sx.stx_mode);
  status.size = status.isDirectory ? 0 : static_cast<int64_t>(sx.stx_size);
  status.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  status.index = static_cast<int64_t>(sx.stx_ino);
  status.links = sx.stx_nlink;
  status.accessTime = Seconds(sx.stx_atime);
  status.modificationTime = Seconds(sx.stx_mtime);
  // Not every file system records a birth time; the mask tells whether stx_btime was filled.
  status.creationTime = (sx.stx_mask & STATX_BTIME) ? Seconds(sx.stx_btime) : status.modificationTime;
  return 0;
}

}  // namespace

int plat_statPath(std::string const& path, plat_FileStatus& status) {
  return Fill(AT_FDCWD, plat_systemPath(path).c_str(), 0, status);
}

int plat_statDescriptor(int fd, plat_FileStatus& status) { return Fill(fd, "", AT_EMPTY_PATH, status); }
