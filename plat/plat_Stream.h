#ifndef PLAT_PLAT_STREAM_H
#define PLAT_PLAT_STREAM_H

#include <cstddef>
#include <cstdint>

// Raw reads and writes on a descriptor the caller owns (a file, a pipe, a
// socket). Each is retried when a signal interrupts it.

// Whether fd is an open descriptor; false with errno EBADF otherwise.
bool plat_isOpenDescriptor(int fd);

// One read of up to n bytes: the count (0 at the end), or -1 with errno.
int64_t plat_readSome(int fd, void* buffer, size_t n);

// One write of up to n bytes: the count, or -1 with errno. A write to a
// pipe or socket whose reader has gone fails with EPIPE: SIGPIPE is blocked
// in the calling thread around the write and the signal that write raised
// is discarded, so the process's own handling of SIGPIPE never sees it.
int64_t plat_writeSome(int fd, void const* buffer, size_t n);

// Waits up to timeoutMs (below 0 without limit) for input on fd and discards
// what one read takes. 1 once nothing more can come (end of file, or an
// error), 0 while more may: the time ran out or some input was discarded.
int plat_drainDescriptor(int fd, int64_t timeoutMs);

#endif
