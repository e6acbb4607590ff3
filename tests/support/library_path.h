#ifndef TESTS_SUPPORT_LIBRARY_PATH_H
#define TESTS_SUPPORT_LIBRARY_PATH_H

#include <string>

// The library's form of a system path.
inline std::string LibraryForm(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// The system's form of a library path without a drive.
inline std::string SystemForm(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

#endif
