// utl_Stat against Python's os.stat, and the missing-file cases.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "nex/nex_SystemErrorException.h"
#include "utl/utl_Stat.h"
#include "utl_test_support.h"

namespace {

class FileStatus : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so names such as "none" are looked up in that test's
  // own directory.
  std::string Path(std::string const& name) const { return m_Dir.Str() + "/" + name; }
  TempDir m_Dir;
};

TEST_F(FileStatus, AgreesWithPythonOsStat) {
  std::string const path = Path("f.dat");
  std::ofstream(path) << std::string(1234, 'x');
  // The second hard link raises the link count to 2, so an answer fixed at 1 would fail.
  ASSERT_EQ(::link(path.c_str(), Path("g.dat").c_str()), 0);
  // A modification time with a fraction below and one above one half.
  for (char const* mtime : {"1700000000.25", "1700000000.75", "-5.25"}) {
    SCOPED_TRACE(mtime);
    ASSERT_TRUE(CommandOutput("python3 -c 'import os; os.utime(\"" + path + "\", (" + mtime + ", " + mtime + "))'"));
    // The oracle rounds to whole seconds too: 1700000000.25 gives 1700000000, 1700000000.75 gives
    // 1700000001 and -5.25 gives -5. Cutting off the fraction would miss the second value, and
    // rounding down would turn the third into -6.
    auto const out = CommandLine("python3 -c 'import os; s = os.stat(\"" + path +
                                 "\"); print(s.st_size, s.st_ino, s.st_nlink, round(s.st_mtime_ns / 1e9))'");
    ASSERT_TRUE(out);
    std::istringstream in(*out);
    int64_t size, index, links, mtimeRounded;
    in >> size >> index >> links >> mtimeRounded;
    // The path as LibraryForm returns it and the plain path must lead to the same record.
    for (utl_Stat const& s : {utl_Stat(LibraryForm(path).c_str()), utl_Stat(path.c_str())}) {
      ASSERT_TRUE(s.HasInfo());
      EXPECT_EQ(s.GetSize(), size);
      EXPECT_EQ(s.GetFileIndex(), index);
      EXPECT_EQ(s.GetLinkCount(), links);
      EXPECT_EQ(s.GetModificationTime(), mtimeRounded);
      EXPECT_TRUE(s.IsNormal());
      EXPECT_FALSE(s.IsDirectory());
    }
  }
  // From a descriptor, which stays open.
  int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  utl_Stat const byFd(fd);
  EXPECT_EQ(byFd.GetSize(), 1234);
  EXPECT_EQ(byFd.GetFileIndex(), utl_Stat(path.c_str()).GetFileIndex());
  // close answers 0 only for a descriptor that is still open, so this shows that utl_Stat did not
  // close it.
  EXPECT_EQ(::close(fd), 0);
}

TEST_F(FileStatus, RoundsToTheNearestSecond) {
  std::string const path = Path("t.dat");
  std::ofstream(path) << "x";
  // The times are in nanoseconds here: 1600000000 ns is 1.6 s, which rounds to 2 where truncation
  // would give 1.
  ASSERT_TRUE(CommandOutput("python3 -c 'import os; os.utime(\"" + path + "\", ns=(1600000000, 1600000000))'"));
  utl_Stat const s(path.c_str());
  EXPECT_EQ(s.GetModificationTime(), 2);
  EXPECT_EQ(s.GetAccessTime(), 2);
  // Times past 2038 are kept whole.
  ASSERT_TRUE(CommandOutput("python3 -c 'import os; os.utime(\"" + path + "\", (4102444800.4, 4102444800.4))'"));
  // The fraction .4 rounds down, and the result lies above 2147483647, the largest signed 32-bit
  // value.
  EXPECT_EQ(utl_Stat(path.c_str()).GetModificationTime(), INT64_C(4102444800));
}

TEST_F(FileStatus, MissingFileDiffersFromMissingParent) {
  // A missing last component is no error at construction; the object merely has no info, and the
  // exception waits for ThrowIfFileNotFound.
  utl_Stat const missing(Path("none").c_str());
  EXPECT_FALSE(missing.HasInfo());
  EXPECT_FALSE(missing.IsDirectory());
  EXPECT_EQ(missing.GetSize(), 0);
  try {
    missing.ThrowIfFileNotFound();
    ADD_FAILURE() << "nothing raised";
  } catch (nex_SystemErrorException const& e) {
    // Both codes are 2, the number of ENOENT on Linux.
    EXPECT_EQ(e.GetValue().m_NativeErrorCode, 2u);
    EXPECT_EQ(e.GetValue().m_CRTErrorCode, 2);
  }
  EXPECT_THROW(utl_Stat(Path("nodir/none").c_str()), nex_SystemErrorException);
  std::ofstream(Path("plain")) << "x";
  // Here the parent exists but is a regular file, which must raise at construction just as a
  // missing parent does.
  EXPECT_THROW(utl_Stat(Path("plain/none").c_str()), nex_SystemErrorException);
  EXPECT_NO_THROW(utl_Stat(Path("plain").c_str()).ThrowIfFileNotFound());
  EXPECT_THROW(utl_Stat(-1), nex_SystemErrorException);
}

TEST_F(FileStatus, DirectoryHasSizeZero) {
  utl_Stat const dir(m_Dir.Str().c_str());
  EXPECT_TRUE(dir.IsDirectory());
  EXPECT_FALSE(dir.IsNormal());
  EXPECT_EQ(dir.GetSize(), 0);
  // The target starts without info, so the checks after the assignment can only pass on values
  // taken from dir.
  utl_Stat copy(Path("none").c_str());
  copy = dir;  // a copy holds its own record
  EXPECT_TRUE(copy.IsDirectory());
  EXPECT_EQ(copy.GetFileIndex(), dir.GetFileIndex());
}

}  // namespace
