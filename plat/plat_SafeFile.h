#ifndef PLAT_PLAT_SAFEFILE_H
#define PLAT_PLAT_SAFEFILE_H

#include <cstddef>
#include <string>

// File calls that never follow a symbolic link planted at the last name of
// a path, and the pieces of an atomic replace. Paths are in the library's
// form. Each answers -1 on failure with errno set, unless said otherwise.

// Creates the file exclusively (O_CREAT|O_EXCL|O_NOFOLLOW|O_CLOEXEC), read
// and write, or write only, with the permission bits. The descriptor.
int plat_createFileExclusive(std::string const& path, bool readWrite, unsigned mode);

// Opens an existing file for reading and writing, close-on-exec, failing
// with ELOOP when the name is a symbolic link. The descriptor.
int plat_openFileNoFollow(std::string const& path);

// Removes the name (a link itself, never its target): 0, or -1.
int plat_removeFile(std::string const& path);

// Whether anything, a dangling symbolic link included, holds the name.
bool plat_nameTaken(std::string const& path);

// Renames from over to in one step: 0, or -1.
int plat_renameFile(std::string const& from, std::string const& to);

// Flushes the directory that holds path, so a rename in it survives a
// crash: 0, or -1.
int plat_syncParentDirectory(std::string const& path);

// Gives the descriptor's file the permission bits of the file at path; a
// missing path gives a new file's bits (0666 less the umask). 0, or -1.
int plat_copyPermissions(std::string const& path, int fd);

// The name the chain of symbolic links at path ends in (library form); the
// path itself when it is no link. Relative targets are taken from the
// link's directory. After 40 links, the last name reached.
std::string plat_resolveLinks(std::string const& path);

// Fills the buffer from the system's random source: 0, or -1.
int plat_randomBytes(void* buffer, size_t n);

// The process id.
int plat_processId();

#endif
