// utl_DirObject listings and searches, utl_DirPathUtils and
// utl_DiskAttributes against os.statvfs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nex/nex_SystemErrorException.h"
#include "nex/nex_TextException.h"
#include "typ/typ_DebugFlags.h"
#include "utl/utl_DirObject.h"
#include "utl/utl_DirPathUtils.h"
#include "utl/utl_DiskAttributes.h"
#include "utl_test_support.h"

namespace {

// Copies a library list into plain strings so that a failed comparison prints the names. With
// absolute set each entry gives its full path, and a bare name is then resolved against the
// working directory; without it only the file name comes out.
std::vector<std::string> Texts(cow_List<utl_FilePath> const& list, bool absolute = true) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back((absolute ? list.ConstGet(i).AbsolutePathName() : list.ConstGet(i).FileName()).c_str());
  return out;
}

std::vector<std::string> Reversed(std::vector<std::string> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// The order in which a file system returns entries is not specified, so tests that care only about
// the set of names sort first.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class Directory : public ::testing::Test {
 protected:
  Directory() {
    // Each stream is a temporary that closes at the end of its statement, so both one-byte files
    // are on disk before a test scans the directory.
    std::ofstream(m_Dir.Str() + "/b.txt") << "b";
    std::ofstream(m_Dir.Str() + "/a.txt") << "a";
    std::filesystem::create_directory(m_Dir.Path() / "s");
    m_Lib = LibraryForm(m_Dir.Str());
    // Taken here because the searches over file names return bare names, which become full paths
    // through the working directory.
    m_Cwd = LibraryForm(std::filesystem::current_path().string());
  }
  std::string Entry(std::string const& name) const { return m_Lib + "\\" + name; }

  TempDir m_Dir;
  std::string m_Lib;
  std::string m_Cwd;
};

TEST_F(Directory, ListsFullPathsInReverseScanOrder) {
  utl_DirObject const d(utl_FilePath(m_Lib.c_str(), ""));
  std::vector<std::string> const files = Texts(d.GetAllFileNames());
  std::vector<std::string> const dirs = Texts(d.GetAllDirNames());
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{Entry("a.txt"), Entry("b.txt")}));
  // The listing keeps "." and "..", so an otherwise single subdirectory gives a directory count of
  // three.
  EXPECT_EQ(Sorted(dirs), Sorted({Entry("."), Entry(".."), Entry("s")}));
  EXPECT_EQ(d.GetFileCount(), 2);
  EXPECT_EQ(d.GetDirCount(), 3);

  // The system's scan order, as Python's os.listdir reports it.
  auto const scan = CommandOutput("python3 -c 'import os; print(\"\\n\".join(os.listdir(\"" + m_Dir.Str() + "\")))'");
  ASSERT_TRUE(scan);
  std::vector<std::string> scanFiles;
  std::istringstream in(*scan);
  // os.listdir leaves out "." and ".." but does report s, so dropping s leaves the files alone, in
  // scan order.
  for (std::string name; std::getline(in, name);)
    if (name != "s") scanFiles.push_back(Entry(name));
  EXPECT_EQ(Reversed(files), scanFiles);

  // The combined listing holds the files in scan order and then the directories in scan order,
  // while the two separate getters return each group reversed. Both are therefore turned round
  // before they are joined.
  std::vector<std::string> all = Reversed(files);
  for (std::string const& s : Reversed(dirs)) all.push_back(s);
  EXPECT_EQ(Texts(d.GetAllEntries()), all);
  // The first file and first directory are the heads of the reversed lists, that is, the last ones
  // the scan met.
  EXPECT_EQ(std::string(d.FirstFile().AbsolutePathName().c_str()), files.front());
  EXPECT_EQ(std::string(d.FirstDir().AbsolutePathName().c_str()), dirs.front());

  std::ofstream(m_Dir.Str() + "/c.dat") << "c";
  // The object is built while c.dat exists and the file is removed afterwards, so Rescan has to
  // drop the old entry. It must also replace the list and not add to it, or a.txt and b.txt would
  // show up twice.
  utl_DirObject rescanned(utl_FilePath(m_Lib.c_str(), ""));
  std::filesystem::remove(m_Dir.Path() / "c.dat");
  rescanned.Rescan();
  EXPECT_EQ(Sorted(Texts(rescanned.GetAllFileNames())), Sorted(files));
}

TEST_F(Directory, SearchesFormATable) {
  utl_DirObject const d(utl_FilePath(m_Lib.c_str(), ""));
  std::vector<std::string> const both = {"a.txt", "b.txt"};
  std::vector<std::string> const none;
  struct Case {
    char const* what;
    std::vector<std::string> got;
    std::vector<std::string> expected;
  };
  // The match is not tied to the start of the name: "txt" finds a.txt and b.txt, while "a." finds
  // only a.txt. An extension has to be given with its dot, so ".txt" matches and "txt" does not.
  Case const cases[] = {
      {"txt", Texts(d.PrefixMatchFilenames("txt", false)), both},
      {"Txt", Texts(d.PrefixMatchFilenames("Txt", false)), none},
      {"Txt ignoring case", Texts(d.PrefixMatchFilenames("Txt", true)), both},
      {"a.", Texts(d.PrefixMatchFilenames("a.", false)), {"a.txt"}},
      {".txt", Texts(d.FindFileNamesWithExtension(".txt")), both},
      {"txt extension", Texts(d.FindFileNamesWithExtension("txt")), none},
      {"empty extension", Texts(d.FindFileNamesWithExtension("")), none},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Bare names, resolved against the working directory.
    std::vector<std::string> expected;
    for (std::string const& name : c.expected) expected.push_back(m_Cwd + "\\" + name);
    EXPECT_EQ(Sorted(c.got), expected);
  }
  // The pattern begins with a separator, so this search looks at the full path and not at the bare
  // name. Of the three directories only s has "\s" in its path.
  EXPECT_EQ(Texts(d.PrefixMatchDirNames("\\s")), (std::vector<std::string>{Entry("s")}));
  std::vector<std::string> const all = Texts(d.PrefixMatchAllEntries(".txt"));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Texts(d.PrefixMatchAllEntries("t")).size(), 5u);  // both files, and all three directories under \\tmp

  // A leading dot is no extension; a name without one matches only "".
  std::ofstream(m_Dir.Str() + "/.hidden") << "h";
  std::ofstream(m_Dir.Str() + "/plain") << "p";
  utl_DirObject const more(utl_FilePath(m_Lib.c_str(), ""));
  // The file .hidden turns up in neither extension search: the empty extension gives plain alone,
  // and ".hidden" gives nothing.
  EXPECT_EQ(Texts(more.FindFileNamesWithExtension(""), false), (std::vector<std::string>{"plain"}));
  EXPECT_EQ(Texts(more.PrefixMatchFilenames("PLAIN", true), false), (std::vector<std::string>{"plain"}));
  EXPECT_TRUE(Texts(more.FindFileNamesWithExtension(".hidden"), false).empty());
}

TEST_F(Directory, LinksListAsWhatTheyName) {
  std::filesystem::create_directory_symlink(m_Dir.Path() / "s", m_Dir.Path() / "ls");
  std::filesystem::create_symlink(m_Dir.Path() / "a.txt", m_Dir.Path() / "la");
  utl_DirObject const d(utl_FilePath(m_Lib.c_str(), ""));
  // The link ls leads to a directory and is listed with the directories. The link la leads to a
  // file and raises the file count from two to three.
  EXPECT_EQ(Sorted(Texts(d.GetAllDirNames(), false)), Sorted({".", "..", "s", "ls"}));
  EXPECT_EQ(d.GetFileCount(), 3);
}

TEST_F(Directory, UnreadableDirectoryListsNothing) {
  // Building the object on a missing directory raises nothing and leaves even "." and ".." out.
  // Only asking for a first entry raises, since there is none to return.
  utl_DirObject const d(utl_FilePath((m_Lib + "\\none").c_str(), ""));
  EXPECT_EQ(d.GetAllEntries().Length(), 0);
  EXPECT_EQ(d.GetDirCount(), 0);
  EXPECT_THROW(d.FirstFile(), nex_TextException);
  EXPECT_THROW(d.FirstDir(), nex_TextException);
}

TEST(DirPathUtils, FormsATable) {
  struct Case {
    char const* path;
    char const* trimmed;
    char const* added;
  };
  // At most one trailing separator is removed, so two become one, and the roots "D:\" and "\" keep
  // theirs. Adding does nothing when the text already ends with a separator, and turns the empty
  // text into a lone one.
  Case const cases[] = {
      {"D:\\dir\\", "D:\\dir", "D:\\dir\\"},
      {"D:\\dir", "D:\\dir", "D:\\dir\\"},
      {"D:\\", "D:\\", "D:\\"},
      {"\\", "\\", "\\"},
      {"", "", "\\"},
      {"a\\\\", "a\\", "a\\\\"},
      {"D:", "D:", "D:\\"},
      {"x\\", "x", "x\\"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(utl_DirPathUtils::TrimSeparator(c.path).c_str(), c.trimmed);
    EXPECT_STREQ(utl_DirPathUtils::AddSeparator(c.path).c_str(), c.added);
  }
}

TEST_F(Directory, CheckDirectory) {
  EXPECT_TRUE(utl_DirPathUtils::CheckDirectory(m_Lib.c_str()));
  EXPECT_TRUE(utl_DirPathUtils::CheckDirectory(Entry("s").c_str()));
  EXPECT_FALSE(utl_DirPathUtils::CheckDirectory(Entry("a.txt").c_str()));
  EXPECT_FALSE(utl_DirPathUtils::CheckDirectory(Entry("none").c_str()));
  // A missing last component is an ordinary false, as is a file. Here the parent is missing too,
  // and that raises.
  EXPECT_THROW(utl_DirPathUtils::CheckDirectory(Entry("none\\x").c_str()), nex_SystemErrorException);
}

TEST_F(Directory, DiskRootsAndFreeSpace) {
  EXPECT_STREQ(utl_DiskAttributes("D:\\work\\x.dat").GetRoot().c_str(), "D:\\");
  // Only a path with a drive letter is cut down to its root. Other paths, network shares included,
  // come back whole with a separator added.
  EXPECT_STREQ(utl_DiskAttributes("\\\\srv\\share\\dir").GetRoot().c_str(), "\\\\srv\\share\\dir\\");
  EXPECT_STREQ(utl_DiskAttributes(m_Lib.c_str()).GetRoot().c_str(), (m_Lib + "\\").c_str());

  // A file and a missing name measure the directory that holds them.
  for (std::string const& path : {m_Lib, Entry("a.txt"), Entry("none\\deeper")}) {
    SCOPED_TRACE(path);
    uint64_t const ours = utl_DiskAttributes(path.c_str()).GetFreeDiskSpace();
    auto const out =
        CommandLine("python3 -c 'import os; s = os.statvfs(\"" + m_Dir.Str() + "\"); print(s.f_bavail * s.f_frsize)'");
    ASSERT_TRUE(out);
    double const theirs = std::stod(*out);
    // Other processes may write to the disk between the two measurements, so a difference of up to
    // 64 MiB is accepted.
    EXPECT_NEAR(static_cast<double>(ours), theirs, 64.0 * 1024 * 1024);
  }
}

TEST_F(Directory, TracesAtDebugLevelThree) {
  // The flag level is kept so that it can be put back before the last checks, which then cannot
  // leave tracing on when they fail.
  int const previous = typ_DebugFlags::GetDebugFlags("utl");
  testing::internal::CaptureStdout();
  ASSERT_TRUE(typ_DebugFlags::SetDebugFlags("utl", 2));
  utl_DiskAttributes(m_Lib.c_str()).GetFreeDiskSpace();
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  testing::internal::CaptureStdout();
  ASSERT_TRUE(typ_DebugFlags::SetDebugFlags("utl", 3));
  utl_DiskAttributes(m_Lib.c_str()).GetFreeDiskSpace();
  std::fflush(stdout);
  std::string const out = testing::internal::GetCapturedStdout();
  typ_DebugFlags::SetDebugFlags("utl", previous);
  std::string const root = m_Lib + "\\";
  EXPECT_NE(out.find("\n Free space on drive " + root + " ="), std::string::npos) << out;
  EXPECT_NE(out.find("\n Free space to caller " + root + " ="), std::string::npos) << out;
  // The unit depends on how much space the machine has free, so one of the three endings is
  // enough.
  EXPECT_TRUE(out.find(" MB \n") != std::string::npos || out.find(" kbytes \n") != std::string::npos ||
              out.find(" bytes \n") != std::string::npos)
      << out;
}

}  // namespace
