/*
 * Opens the converted path with "e", glibc's flag for close-on-exec.
 */
#include "plat/plat_TextFile.h"

#include "plat/plat_SystemPath.h"

std::FILE* plat_createTextFile(std::string const& libraryPath) {
  return std::fopen(plat_systemPath(libraryPath).c_str(), "we");
}
