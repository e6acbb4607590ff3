// Access tests of utl_FilePath on files whose mode bits the test sets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "unprivileged_checks.h"
#include "utl/utl_FilePath.h"
#include "utl_test_support.h"

namespace {

class FilePathAccess : public ::testing::Test {
 protected:
  // A file holding one byte, with the mode given.
  std::string File(std::string const& name, mode_t mode) {
    std::string const path = m_Dir.Str() + "/" + name;
    std::ofstream(path) << "x";
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  std::string Dir(std::string const& name, mode_t mode) {
    std::string const path = m_Dir.Str() + "/" + name;
    EXPECT_EQ(::mkdir(path.c_str(), mode), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  static utl_FilePath At(std::string const& path) { return utl_FilePath(path.c_str(), ""); }

  TempDir m_Dir;
};

TEST_F(FilePathAccess, AnswersFromTheModeBits) {
  std::string const plain = File("plain.txt", 0644);
  std::string const tool = File("tool", 0755);
  std::string const upper = File("run.EXE", 0644);
  std::string const dir = Dir("d", 0755);
  struct {
    std::string path;
    bool exists, readable, writeable, executable, isDir;
  } const cases[] = {
      {plain, true, true, true, false, false},
      {tool, true, true, true, true, false},
      // No extension rule: only the execute bit counts.
      {upper, true, true, true, false, false},
      {dir, true, true, true, false, true},
      {m_Dir.Str() + "/missing", false, false, true, false, false},
      {m_Dir.Str() + "/no/such/dir/f", false, false, false, false, false},
  };
  for (auto const& c : cases) {
    utl_FilePath const p = At(c.path);
    EXPECT_EQ(p.Exists(), c.exists) << c.path;
    EXPECT_EQ(p.IsReadable(), c.readable) << c.path;
    EXPECT_EQ(p.IsWriteable(), c.writeable) << c.path;
    EXPECT_EQ(p.IsExecutable(), c.executable) << c.path;
    EXPECT_EQ(p.IsDir(), c.isDir) << c.path;
  }
}

TEST_F(FilePathAccess, WriteProbeLeavesNothingBehind) {
  EXPECT_TRUE(At(m_Dir.Str() + "/probe").IsWriteable());
  EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
  // A dangling symbolic link is never followed to create its target.
  std::string const link = m_Dir.Str() + "/link";
  ASSERT_EQ(::symlink((m_Dir.Str() + "/target").c_str(), link.c_str()), 0);
  EXPECT_FALSE(At(link).Exists());
  EXPECT_FALSE(At(link).IsWriteable());
  EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "target"));
}

// Permission bits refuse nothing to root: the refusals are checked in a child
// process that runs as an unprivileged user then.
TEST_F(FilePathAccess, ModeBitsRefuse) {
  // The modes give the same rights to the owner and to everyone else, so
  // that they hold for the test user and for the unprivileged one alike.
  ASSERT_EQ(::chmod(m_Dir.Str().c_str(), 0755), 0);
  std::string const none = File("none", 0000);
  std::string const readOnly = File("ro", 0444);
  std::string const writeOnly = File("wo", 0222);
  std::string const execOnly = File("xo", 0111);
  std::string const closedDir = Dir("closed", 0555);
  std::vector<plintor_UnprivilegedCheck> const checks = {
      {"unreadable", [&] { return !At(none).IsReadable() && !At(none).IsWriteable() && At(none).Exists(); }},
      {"read-only", [&] { return At(readOnly).IsReadable() && !At(readOnly).IsWriteable(); }},
      {"write-only", [&] { return !At(writeOnly).IsReadable() && At(writeOnly).IsWriteable(); }},
      {"execute-only", [&] { return At(execOnly).IsExecutable() && !At(execOnly).IsReadable(); }},
      {"closed directory", [&] { return !At(closedDir + "/new").IsWriteable() && At(closedDir).IsDir(); }},
  };
  ASSERT_TRUE(plintor_CheckUnprivileged(checks)) << "could not drop to an unprivileged user";
}

}  // namespace
