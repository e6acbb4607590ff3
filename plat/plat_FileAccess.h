#ifndef PLAT_PLAT_FILEACCESS_H
#define PLAT_PLAT_FILEACCESS_H

#include <string>

// Access tests on a path in the library's form (plat_systemPath turns it
// into the system's). Each answers false on any failure underneath.

bool plat_fileExists(std::string const& path);
bool plat_fileReadable(std::string const& path);
// An existing file: the process may write it. A missing one: a file can be
// created there, found by creating a probe exclusively (never through a
// symbolic link) and removing it again at once.
bool plat_fileWriteable(std::string const& path);
// A regular file that the process may execute.
bool plat_fileExecutable(std::string const& path);
bool plat_isDirectory(std::string const& path);

#endif
