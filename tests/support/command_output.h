#ifndef TESTS_SUPPORT_COMMAND_OUTPUT_H
#define TESTS_SUPPORT_COMMAND_OUTPUT_H

// The standard output of a shell command run by a test (an oracle such as
// python3 or openssl), or nothing when it cannot run or does not exit 0.

#include <cstdio>
#include <optional>
#include <string>

inline std::optional<std::string> plintor_CommandOutput(std::string const& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  if (pclose(p) != 0) return std::nullopt;
  return out;
}

#endif
