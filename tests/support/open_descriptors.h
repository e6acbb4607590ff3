#ifndef TESTS_SUPPORT_OPEN_DESCRIPTORS_H
#define TESTS_SUPPORT_OPEN_DESCRIPTORS_H

#include <filesystem>

// How many descriptors the test process holds: a test that compares the
// count before and after finds any it left open.
inline int plintor_OpenDescriptorCount() {
  int n = 0;
  for (auto const& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}

#endif
