#ifndef PLAT_PLAT_TEXTFILE_H
#define PLAT_PLAT_TEXTFILE_H

#include <cstdio>
#include <string>

// Creates (or cuts to 0 bytes) a text file for writing, close-on-exec. The
// path is in the library's form. The stream, or null with errno set.
std::FILE* plat_createTextFile(std::string const& libraryPath);

#endif
