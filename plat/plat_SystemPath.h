#ifndef PLAT_PLAT_SYSTEMPATH_H
#define PLAT_PLAT_SYSTEMPATH_H

#include <string>

// The library holds paths in the backslash form with drives; the system
// takes slashes and has no drives.

// The system's form of a library path: every backslash becomes a slash and a
// leading drive ("D:") is dropped, so "D:\x" names /x and "a:b" names b in
// the working directory.
std::string plat_systemPath(std::string const& libraryPath);

// The library's form of a system path: every slash becomes a backslash.
std::string plat_libraryPath(std::string const& systemPath);

#endif
