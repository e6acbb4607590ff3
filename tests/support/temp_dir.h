#ifndef TESTS_SUPPORT_TEMP_DIR_H
#define TESTS_SUPPORT_TEMP_DIR_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh directory of the test's own (mode 0700), removed with everything
// in it; under the system's temporary directory unless a parent is given.
class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  explicit TempDir(std::filesystem::path const& parent) {
    std::string pattern = (parent / "plintor-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed in " << parent;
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

#endif
