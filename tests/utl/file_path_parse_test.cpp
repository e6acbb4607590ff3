// utl_FilePath parses against a drive E: whose current directory is E:\work,
// with HOME set to D:\h, as the library's own environment provider gives them.
#include <gtest/gtest.h>

#include <string>

#include "scoped_environment.h"
#include "utl/utl_FilePath.h"

namespace {

class FilePathParse : public ::testing::Test {
 protected:
  FilePathParse() {
    m_Env.SetCurrentDirectory("E:\\work");
    m_Env.SetDriveDirectory('E', "E:\\work");
    m_Env.Set("HOME", "D:\\h");
  }
  ScopedEnvironment m_Env;
};

struct Case {
  char const* path;
  char const* base;
  char const* root;
  char const* dirName;
  char const* baseName;
  char const* extension;
  char const* absolute;
};

// The root and the directory, without a doubled backslash between them.
std::string JoinedDirectory(Case const& c) {
  std::string root = c.root;
  if (!root.empty() && root.back() == '\\' && c.dirName[0] == '\\') root.erase(root.find_last_not_of('\\') + 1);
  return root + c.dirName;
}

std::string Show(Case const& c) { return std::string("path '") + c.path + "' base '" + c.base + "'"; }

TEST_F(FilePathParse, PartsOfEachForm) {
  Case const cases[] = {
      {"a/b/c.txt", "", "E:\\work\\", "a\\b\\", "c", ".txt", "E:\\work\\a\\b\\c.txt"},
      {"E:\\x\\y.tar.gz", "", "", "E:\\x\\", "y.tar", ".gz", "E:\\x\\y.tar.gz"},
      {"E:\\x\\y.tar.gz", "D:\\data", "", "E:\\x\\", "y.tar", ".gz", "E:\\x\\y.tar.gz"},
      {"\\\\host\\share\\f", "", "", "\\\\host\\share\\", "f", "", "\\\\host\\share\\f"},
      {"file", "D:\\data", "D:\\data\\", "", "file", "", "D:\\data\\file"},
      {"file", "data", "E:\\work\\", "", "file", "", "E:\\work\\file"},
      {"\\file", "", "", "\\", "file", "", "\\file"},
      {"\\file", "D:\\data", "", "\\", "file", "", "\\file"},
      {"\\f", "D:", "D:\\", "", "f", "", "D:\\f"},
      {"file", "\\data", "E:\\data\\", "", "file", "", "E:\\data\\file"},
      {".", "D:\\data", "D:\\data\\", "", "", "", "D:\\data\\"},
      {"", "D:\\data", "D:\\data\\", "", "", "", "D:\\data\\"},
      {".", "", "E:\\work\\", "", "", "", "E:\\work\\"},
      {"E:\\dir\\", "", "", "E:\\", "dir", "", "E:\\dir"},
      {"E:\\", "", "", "E:\\", "", ".", "E:\\."},
      {".profile", "", "E:\\work\\", "", "", ".profile", "E:\\work\\.profile"},
      {"%HOME%\\f", "", "", "D:\\h\\", "f", "", "D:\\h\\f"},
      {"$HOME\\f", "", "", "D:\\h\\", "f", "", "D:\\h\\f"},
      {"%NOPE%\\f", "", "E:\\work\\", "%NOPE%\\", "f", "", "E:\\work\\%NOPE%\\f"},
      {"$1\\f", "", "E:\\work\\", "$1\\", "f", "", "E:\\work\\$1\\f"},
      // A drive-relative path takes its drive's current directory; a drive
      // without one leaves the root empty.
      {"E:file", "", "E:\\work\\", "", "file", "", "E:\\work\\file"},
      {"Q:file", "", "", "", "file", "", "file"},
      // A drive alone names its root directory.
      {"D:", "", "", "", "", "", ""},
      {"E:", "", "E:\\work\\", "", "", "", "E:\\work\\"},
      // The base's references expand too; so does the "." form's base.
      {"f", "%HOME%", "D:\\h\\", "", "f", "", "D:\\h\\f"},
      {".", "$HOME", "D:\\h\\", "", "", "", "D:\\h\\"},
      // A UNC base is used whole; a rooted path on it keeps the host.
      {"f", "\\\\srv\\s", "\\\\srv\\s\\", "", "f", "", "\\\\srv\\s\\f"},
      {"\\x", "\\\\srv\\s", "\\\\srv\\s\\", "", "x", "", "\\\\srv\\s\\x"},
      // Short rooted paths without a drive or host in the base are absolute.
      {"\\", "", "", "\\", "", ".", "\\."},
      {"\\x", "", "", "\\", "x", "", "\\x"},
      {"\\x", "\\data", "", "\\", "x", "", "\\x"},
      // Repeated leading backslashes of a relative path are dropped.
      {"\\\\", "D:", "D:\\", "\\", "", ".", "D:\\."},
      {"a\\\\", "", "E:\\work\\", "", "a", "", "E:\\work\\a"},
  };
  for (Case const& c : cases) {
    utl_FilePath const p(c.path, c.base);
    EXPECT_EQ(p.AbsoluteDirectoryPath().c_str(), JoinedDirectory(c)) << Show(c);
    EXPECT_STREQ(p.DirName().c_str(), c.dirName) << Show(c);
    EXPECT_STREQ(p.BaseName().c_str(), c.baseName) << Show(c);
    EXPECT_STREQ(p.Extension().c_str(), c.extension) << Show(c);
    EXPECT_STREQ(p.AbsolutePathName().c_str(), c.absolute) << Show(c);
    EXPECT_EQ(std::string(p.PathName().c_str()), std::string(c.dirName) + c.baseName + c.extension) << Show(c);
    EXPECT_EQ(std::string(p.FileName().c_str()), std::string(c.baseName) + c.extension) << Show(c);
  }
}

TEST_F(FilePathParse, PortableAndNativeSwapSeparatorsOfTheParts) {
  utl_FilePath p("a/b/c.txt", "");
  EXPECT_STREQ(p.Portable().PathName().c_str(), "a/b/c.txt");
  EXPECT_STREQ(p.AbsoluteDirectoryPath().c_str(), "E:/work/a/b/");
  EXPECT_STREQ(p.Native().AbsolutePathName().c_str(), "E:\\work\\a\\b\\c.txt");
}

TEST_F(FilePathParse, ApplicationUrlIsHeldWhole) {
  for (char const* base : {"", "D:\\data"}) {
    utl_FilePath const p("fnmrdb://server/x", base);
    EXPECT_TRUE(p.Exists());
    EXPECT_TRUE(p.IsReadable());
    EXPECT_FALSE(p.IsWriteable());
    EXPECT_FALSE(p.IsExecutable());
    EXPECT_FALSE(p.IsDir());
    EXPECT_STREQ(p.AbsoluteDirectoryPath().c_str(), "");
    EXPECT_STREQ(p.FileName().c_str(), "fnmrdb://server/x");
    EXPECT_STREQ(p.AbsolutePathName().c_str(), "fnmrdb://server/x");
    EXPECT_STREQ(p.DirName().c_str(), "");
    EXPECT_STREQ(p.Extension().c_str(), "");
  }
  // A URL base makes the path text the URL form as it stands.
  utl_FilePath const q("a/b.c", "fnmrdb://server/x");
  EXPECT_STREQ(q.BaseName().c_str(), "a/b.c");
  // Other schemes are paths: ftp://h/x has the drive-like "ftp:".
  utl_FilePath const r("ftp://h/x", "");
  EXPECT_STREQ(r.BaseName().c_str(), "x");
}

TEST_F(FilePathParse, NetworkConnectorsAreHeldWhole) {
  struct {
    char const* path;
    char const* base;
    char const* whole;
  } const cases[] = {
      {"Network connectors/abc", "", "Network connectors/abc"},
      {"Network connectorsabc", "", "Network connectorsabc"},
      {"abc", "Network connectors", "Network connectorsabc"},
      {"abc", "Network connectors/", "Network connectorsabc"},
      {"Network connectors", "", "Network connectors"},
  };
  for (auto const& c : cases) {
    utl_FilePath p(c.path, c.base);
    EXPECT_STREQ(p.BaseName().c_str(), c.whole) << c.path << " | " << c.base;
    EXPECT_STREQ(p.PathName().c_str(), c.whole);
    EXPECT_STREQ(p.AbsoluteDirectoryPath().c_str(), "");
    EXPECT_TRUE(p.Exists());
    EXPECT_FALSE(p.IsDir());
    // Portable leaves the special forms alone.
    EXPECT_STREQ(p.Portable().BaseName().c_str(), c.whole);
  }
}

TEST_F(FilePathParse, SetFilePathReplacesEveryField) {
  utl_FilePath p("fnmrdb://server/x", "");
  p.SetFilePath("E:\\x\\y.z", "");
  EXPECT_STREQ(p.AbsoluteDirectoryPath().c_str(), "E:\\x\\");  // no longer the URL form
  EXPECT_STREQ(p.Extension().c_str(), ".z");
  p.SetFilePath(".", "");
  EXPECT_STREQ(p.AbsolutePathName().c_str(), "E:\\work\\");
  EXPECT_STREQ(p.FileName().c_str(), "");
  // The value's own strings may be the arguments.
  utl_FilePath q("E:\\a\\b.c", "");
  q.SetFilePath(q.FileName(), q.DirName());
  EXPECT_STREQ(q.AbsolutePathName().c_str(), "E:\\a\\b.c");
}

TEST_F(FilePathParse, CopiesShareTheParts) {
  utl_FilePath const p("a/b/c.txt", "");
  utl_FilePath q;
  q = p;
  EXPECT_STREQ(q.AbsolutePathName().c_str(), "E:\\work\\a\\b\\c.txt");
  EXPECT_GE(p.DirName().GetRefCount(), 3);
  utl_FilePath const empty;
  EXPECT_STREQ(empty.AbsolutePathName().c_str(), "");
}

}  // namespace
