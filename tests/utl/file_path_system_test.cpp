// utl_FilePath against the system's own environment: the working directory
// is a fresh temporary directory, read through the system provider.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "utl/utl_FilePath.h"
#include "utl/utl_HostQueries.h"
#include "utl_test_support.h"

namespace {

class FilePathSystem : public ::testing::Test {
 protected:
  TempDir m_Dir;
  ScopedWorkingDirectory m_Cwd{m_Dir.Path()};
  std::string Cwd() const { return LibraryForm(std::filesystem::current_path().string()); }
};

TEST_F(FilePathSystem, WorkingDirectoryInTheLibraryForm) {
  EXPECT_EQ(utl_getcwd().c_str(), Cwd());
  EXPECT_EQ(utl_getcwd().c_str()[0], '\\');
}

TEST_F(FilePathSystem, RemovedWorkingDirectoryReadsEmpty) {
  std::filesystem::path const gone = m_Dir.Path() / "gone";
  std::filesystem::create_directory(gone);
  ScopedWorkingDirectory inside(gone);
  std::filesystem::remove(gone);
  EXPECT_STREQ(utl_getcwd().c_str(), "");
}

TEST_F(FilePathSystem, LongWorkingDirectory) {
  std::filesystem::path deep = m_Dir.Path();
  for (int i = 0; i < 12; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  ScopedWorkingDirectory inside(deep);
  EXPECT_GT(std::string(utl_getcwd().c_str()).size(), 480u);
  EXPECT_EQ(utl_getcwd().c_str(), LibraryForm(deep.string()));
}

TEST_F(FilePathSystem, ResolvesAgainstTheWorkingDirectory) {
  struct {
    char const* path;
    std::string absolute;
    std::string portable;
  } const cases[] = {
      {"sub/f.txt", Cwd() + "\\sub\\f.txt", m_Dir.Str() + "/sub/f.txt"},
      {"/etc/x", "\\etc\\x", "/etc/x"},
      {"/", "\\.", "/."},
      {"/a", "\\a", "/a"},
      {".", Cwd() + "\\", m_Dir.Str() + "/"},
      // The rooted base has no drive on Linux.
  };
  for (auto const& c : cases) {
    utl_FilePath p(c.path, "");
    EXPECT_EQ(p.AbsolutePathName().c_str(), c.absolute) << c.path;
    EXPECT_EQ(p.Portable().AbsolutePathName().c_str(), c.portable) << c.path;
  }
  utl_FilePath const rootedBase("x", "/data");
  EXPECT_STREQ(rootedBase.AbsolutePathName().c_str(), "\\data\\x");
  // No drive has a current directory: a drive-relative name keeps an empty
  // root and reaches the system as a name in the working directory.
  utl_FilePath const driveRelative("a:b", "");
  EXPECT_STREQ(driveRelative.AbsolutePathName().c_str(), "b");
}

TEST_F(FilePathSystem, AbsolutePathNameReachesTheFile) {
  std::filesystem::create_directory(m_Dir.Path() / "sub");
  std::ofstream(m_Dir.Path() / "sub" / "f.txt") << "x";
  utl_FilePath const relative("sub/f.txt", "");
  EXPECT_TRUE(relative.Exists());
  EXPECT_TRUE(relative.IsReadable());
  EXPECT_FALSE(relative.IsDir());
  utl_FilePath const absolute((m_Dir.Str() + "/sub/f.txt").c_str(), "");
  EXPECT_TRUE(absolute.Exists());
  utl_FilePath const dir("sub", "");
  EXPECT_TRUE(dir.IsDir());
  utl_FilePath const withBase("f.txt", (m_Dir.Str() + "/sub").c_str());
  EXPECT_TRUE(withBase.Exists());
  // A drive prefix is dropped on the way to the system.
  utl_FilePath const driveRelative("z:sub", "");
  EXPECT_TRUE(driveRelative.IsDir());
  utl_FilePath const drive(("C:" + m_Dir.Str() + "/sub/f.txt").c_str(), "");
  EXPECT_TRUE(drive.Exists());
  utl_FilePath const missing("sub/none", "");
  EXPECT_FALSE(missing.Exists());
}

}  // namespace
