#ifndef TESTS_UTL_UTL_TEST_SUPPORT_H
#define TESTS_UTL_UTL_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "command_output.h"
#include "library_path.h"
#include "temp_dir.h"

inline std::optional<std::string> CommandOutput(std::string const& command) { return plintor_CommandOutput(command); }

// The first line of a command's output, without its line end.
inline std::optional<std::string> CommandLine(std::string const& command) {
  auto out = CommandOutput(command);
  if (!out) return std::nullopt;
  return out->substr(0, out->find('\n'));
}

#endif
