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

inline std::optional<std::string> CommandOutput(std::string const& command) { return plintor_CommandOutput(command); }

// The first line of a command's output, without its line end.
inline std::optional<std::string> CommandLine(std::string const& command) {
  auto out = CommandOutput(command);
  if (!out) return std::nullopt;
  return out->substr(0, out->find('\n'));
}

// A fresh directory of the test's own, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-utl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_Path, ec);
  }
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;

  std::filesystem::path const& Path() const { return m_Path; }
  std::string Str() const { return m_Path.string(); }

 private:
  std::filesystem::path m_Path;
};

// Makes the directory the working directory for one scope.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(std::filesystem::path const& dir) : m_Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedWorkingDirectory() {
    std::error_code ec;
    std::filesystem::current_path(m_Previous, ec);
  }
  ScopedWorkingDirectory(ScopedWorkingDirectory const&) = delete;
  ScopedWorkingDirectory& operator=(ScopedWorkingDirectory const&) = delete;

 private:
  std::filesystem::path m_Previous;
};

// The library's form of a system path.
inline std::string LibraryForm(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

#endif
