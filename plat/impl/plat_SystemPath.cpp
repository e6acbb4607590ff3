/*
 * Converts between the library's backslash paths and the system's slash paths, each on a copy.
 */
#include "plat/plat_SystemPath.h"

#include <algorithm>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string plat_systemPath(std::string const& libraryPath) {
  bool const drive = libraryPath.size() >= 2 && IsAsciiLetter(libraryPath[0]) && libraryPath[1] == ':';
  std::string path = libraryPath.substr(drive ? 2 : 0);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// No drive is put back, so "D:\x" sent through both functions comes out as "\x".
std::string plat_libraryPath(std::string const& systemPath) {
  std::string path = systemPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
