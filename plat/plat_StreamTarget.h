#ifndef PLAT_PLAT_STREAMTARGET_H
#define PLAT_PLAT_STREAMTARGET_H

#include <string>

// Opens a file (library path form) as a child's standard stream,
// close-on-exec: to read when forWriting is false; else to write, created
// with mode 0666 (less the umask) when missing, and either appended to or
// cut to 0 bytes. The descriptor, or -1 with errno set.
int plat_openStreamTarget(std::string const& path, bool forWriting, bool append);

// A pipe whose two ends (read, write) are close-on-exec: 0, or -1 with errno
// set.
int plat_openPipe(int ends[2]);

#endif
