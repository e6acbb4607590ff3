#ifndef TESTS_SUPPORT_OPEN_DESCRIPTORS_H
#define TESTS_SUPPORT_OPEN_DESCRIPTORS_H

// How many descriptors the test process holds open, to show that code under
// test leaves none behind.

#include <filesystem>

inline int plintor_CountOpenDescriptors() {
  int n = 0;
  for (auto const& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}

#endif
