#ifndef PLAT_PLAT_FILERIGHTS_H
#define PLAT_PLAT_FILERIGHTS_H

#include <cstdint>

// The rights of everyone on a file, in the generic file rights of the
// Windows access masks that the library's callers read. Linux has no group
// Everyone and no access-control lists of that kind: the nearest thing is
// the permission bits of the file's "other" class. POSIX ACL entries are
// not consulted.
enum : uint32_t {
  plat_e_EveryoneRead = 0x120089,     // others may read
  plat_e_EveryoneWrite = 0x120116,    // others may write
  plat_e_EveryoneExecute = 0x1200A0,  // others may execute
};

// The rights of the open file, the three above or-ed together as its "other"
// bits allow (0 when they allow nothing): 0 with rights set, or -1 with
// errno set.
int plat_everyoneRights(int fd, uint32_t& rights);

#endif
