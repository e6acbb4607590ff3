#ifndef PLAT_PLAT_FILE_H
#define PLAT_PLAT_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened by name and used through its descriptor. Every call answers
// -1 (or a non-zero error number) on failure with errno set; reads and
// writes are retried when a signal interrupts them.

// How plat_openFile opens: an existing file to read, an existing file to
// read and write, or a file created or cut to 0 bytes to read and write; or
// an existing file to read only what the system knows of it, which opens a
// FIFO without waiting for a writer and never takes a terminal as the
// controlling one.
enum plat_FileOpenMode { plat_e_OpenRead, plat_e_OpenUpdate, plat_e_OpenCreate, plat_e_OpenToInspect };

// Opens the file (library path form) close-on-exec, advised for random
// access. The descriptor, or -1.
int plat_openFile(std::string const& path, plat_FileOpenMode mode);

// After a failure with errno ENOENT on path: true when the directory that
// would hold the file exists, so only the file is missing ("file not
// found"); false when a directory on the way is missing ("path not found").
bool plat_isFileNotFound(std::string const& path, int error);

enum plat_SeekOrigin { plat_e_FromStart, plat_e_FromCurrent, plat_e_FromEnd };

// The new position, or -1.
int64_t plat_seekFile(int fd, int64_t offset, plat_SeekOrigin origin);

// Reads up to n bytes at the position: the count (0 at the end), or -1.
int64_t plat_readFile(int fd, void* buffer, size_t n);

// Writes until all n bytes are out or a write fails; written receives the
// bytes that went out. 0 when all went out, else the error number (ENOSPC
// also when the system accepted no byte).
int plat_writeFileFully(int fd, void const* buffer, size_t n, size_t& written);

// Flushes the file's data and metadata to the disk: 0, or -1.
int plat_syncFile(int fd);

// The size in bytes, or -1.
int64_t plat_fileSize(int fd);

// Sets the file's end at size: 0, or -1.
int plat_truncateFile(int fd, int64_t size);

// Closes the descriptor: 0, or -1. The descriptor is released either way.
int plat_closeFile(int fd);

#endif
