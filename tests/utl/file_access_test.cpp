// utl_File: lazy opening, the access modes, reads, writes, Extend and the
// error classes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "nex/nex_AssertException.h"
#include "nex/nex_TextException.h"
#include "utl/utl_File.h"
#include "utl/utl_FileExceptionClose.h"
#include "utl/utl_FileExceptionFlush.h"
#include "utl/utl_FileExceptionFull.h"
#include "utl/utl_FileExceptionNoFile.h"
#include "utl/utl_FileExceptionOpen.h"
#include "utl/utl_FileExceptionRead.h"
#include "utl/utl_FileExceptionWrite.h"
#include "utl/utl_FileOffset.h"
#include "utl_test_support.h"

namespace {

// Gives each test a temporary directory and helpers that reach the files without utl_File, so its
// effects are checked from outside.
class FileAccess : public ::testing::Test {
 protected:
  std::string Path(std::string const& name) const { return m_Dir.Str() + "/" + name; }
  // Replaces an existing file of that name, and the temporary stream has closed by the time the
  // path is returned.
  std::string Make(std::string const& name, std::string const& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  }
  static std::string Content(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The text of the nex_TextException f raises, or "" when it raises none.
  template <class E>
  static std::string TextOf(std::function<void()> const& f) {
    // Only exceptions of type E are caught. One of an unrelated type escapes and fails the test,
    // so callers check the class as well as the text.
    try {
      f();
    } catch (E const& e) {
      return std::string(e.AsString().c_str());
    }
    return "";
  }

  TempDir m_Dir;
};

TEST_F(FileAccess, OpensOnFirstUseOnly) {
  std::string const path = Path("late.dat");
  utl_File f(path.c_str(), utl_e_FileWrite, utl_e_FileShareAll);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Asking for the size is the first operation, so it is this call that opens the file and, with
  // write access, creates it.
  EXPECT_EQ(f.FileSize(), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  utl_File const constant(path.c_str(), utl_e_FileRead, utl_e_FileShareAll);  // a const query opens too
  EXPECT_EQ(constant.Location(), 0);

  // A missing file: constructing raises nothing, each first operation does.
  std::string const missing = Path("missing.dat");
  std::function<void(utl_File&)> const ops[] = {[](utl_File& g) {
                                                  char b[1];
                                                  g.Read(b, 1);
                                                },
                                                [](utl_File& g) { g.Seek(3); }, [](utl_File& g) { g.FileSize(); },
                                                [](utl_File& g) { g.Location(); }, [](utl_File& g) { g.Init(); }};
  // Every operation gets a new object on a missing file. The file is then created, and removed
  // again at the end so that the next round starts from the same state.
  for (auto const& op : ops) {
    utl_File g(missing.c_str(), utl_e_FileRead, utl_e_FileShareAll);
    EXPECT_THROW(op(g), utl_FileExceptionNoFile);
    // The failed open left it unopened: the next operation tries again.
    Make("missing.dat", "ab");
    EXPECT_EQ(g.FileSize(), 2);
    std::filesystem::remove(missing);
  }
}

TEST_F(FileAccess, MissingFileAndMissingParentAreTold) {
  struct Case {
    utl_FileAccess access;
    bool parentMissing;
    std::string text;
  };
  std::string const file = Path("none.dat");
  std::string const deep = Path("nodir/none.dat");
  // A missing file in an existing directory and a missing directory raise different classes with
  // different texts. Write access has only the second case, because it creates a file that is
  // merely absent.
  Case const cases[] = {
      {utl_e_FileRead, false, "*** Error: No such file (utl_File: in OpenRead)\nfile name: " + file},
      {utl_e_FileUpdate, false, "*** Error: No such file (utl_File: in OpenUpdate)\nfile name: " + file},
      {utl_e_FileRead, true,
       "*** Error: File open failed (utl_File: CreateFile in OpenRead)\nerror: No such file or directory\nfile: " +
           deep},
      {utl_e_FileUpdate, true,
       "*** Error: File open failed (utl_File: CreateFile in OpenUpdate)\nerror: No such file or directory\nfile: " +
           deep},
      {utl_e_FileWrite, true,
       "*** Error: File open failed (utl_File: CreateFile in OpenWrite)\nerror: No such file or directory\nfile: " +
           deep},
  };
  for (Case const& c : cases) {
    utl_File f((c.parentMissing ? deep : file).c_str(), c.access, utl_e_FileShareAll);
    std::string const text = c.parentMissing ? TextOf<utl_FileExceptionOpen>([&] { f.Init(); })
                                             : TextOf<utl_FileExceptionNoFile>([&] { f.Init(); });
    EXPECT_EQ(text, c.text);
  }
  // A directory on the way that is a file is "path not found" too.
  Make("plain", "x");
  utl_File f(Path("plain/x.dat").c_str(), utl_e_FileRead, utl_e_FileShareAll);
  EXPECT_THROW(f.Init(), utl_FileExceptionOpen);
}

TEST_F(FileAccess, WriteAccessEmptiesTheFile) {
  std::string const path = Make("full.dat", "old content");
  utl_File f(path.c_str(), utl_e_FileWrite, utl_e_FileShareSome);
  EXPECT_EQ(f.Write("new", 3), 3);
  // Content reads through a stream of its own, so the written bytes are flushed first.
  f.Flush();
  EXPECT_EQ(Content(path), "new");
  // A file opened for writing can also be read back. Eight bytes are asked for and three returned,
  // as the old content is gone.
  f.Seek(0);
  char b[8] = {};
  EXPECT_EQ(f.Read(b, 8), 3);
  EXPECT_EQ(std::string(b, 3), "new");
}

TEST_F(FileAccess, ReadAccessRefusesChangesBeforeWriting) {
  std::string const path = Make("ro.dat", "keep");
  utl_File f(path.c_str(), utl_e_FileRead, utl_e_FileShareAll);
  EXPECT_EQ(TextOf<utl_FileExceptionWrite>([&] { f.Write("x", 1); }),
            "*** Error: Write failed (utl_File: attempt to write to a read-only file.)\nfile name: " + path);
  EXPECT_EQ(TextOf<utl_FileExceptionWrite>([&] { f.WriteShortAllowed("x", 1); }),
            "*** Error: Write failed (utl_File: attempt to write to a read-only file.)\nfile name: " + path);
  EXPECT_EQ(TextOf<utl_FileExceptionFlush>([&] { f.Flush(); }),
            "*** Error: Flush failed (utl_File: attempt to flush a read-only file.)\nfile name: " + path);
  EXPECT_EQ(TextOf<nex_TextException>([&] { f.Extend(100); }),
            "utl_File::Extend - attempt to extend a read-only file.");
  // The unchanged content and the location of 0 show that the refused calls had no partial effect.
  EXPECT_EQ(Content(path), "keep");
  EXPECT_EQ(f.Location(), 0);
}

TEST_F(FileAccess, ReadsUpToTheEnd) {
  std::string const path = Make("r.dat", "hello");
  utl_File f(path.c_str(), utl_e_FileUpdate, utl_e_FileShareRead);
  char b[16];
  // From offset 3 of "hello" two bytes remain, so a request for 16 returns 2 and leaves the
  // location at 5. Reading at the end, or after a seek far past it, returns 0 and raises nothing.
  f.Seek(3);
  EXPECT_EQ(f.Read(b, 16), 2);
  EXPECT_EQ(std::string(b, 2), "lo");
  EXPECT_EQ(f.Read(b, 16), 0);
  EXPECT_EQ(f.Location(), 5);
  f.Seek(100);
  EXPECT_EQ(f.Read(b, 16), 0);
  EXPECT_EQ(f.Read(b, 0), 0);
}

TEST_F(FileAccess, NegativeCountsAreRefused) {
  std::string const path = Make("n.dat", "abc");
  utl_File f(path.c_str(), utl_e_FileUpdate, utl_e_FileShareAll);
  // The buffer holds four bytes, while -1 turned into an unsigned size would be enormous, so the
  // count has to be refused before it is used.
  char b[4];
  EXPECT_EQ(TextOf<utl_FileExceptionRead>([&] { f.Read(b, -1); }),
            "*** Error: Read failed (utl_File: ReadFile)\nerror: Invalid argument\nfile: " + path);
  EXPECT_EQ(TextOf<utl_FileExceptionWrite>([&] { f.Write(b, -1); }),
            "*** Error: Write failed (utl_File: WriteFile)\nerror: Invalid argument\nfile: " + path);
  EXPECT_THROW(f.WriteShortAllowed(b, INT_MIN), utl_FileExceptionWrite);
  EXPECT_EQ(Content(path), "abc");
}

TEST_F(FileAccess, FullDiskRaisesOrReturnsTheShortCount) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // On Linux every write to this device fails for lack of space, which gives a full disk without
  // filling one.
  utl_File f("/dev/full", utl_e_FileUpdate, utl_e_FileShareAll);
  EXPECT_EQ(TextOf<utl_FileExceptionFull>([&] { f.Write("abc", 3); }),
            "*** Error: Free disk space depleted\nfile name: /dev/full");
  // The same condition is no error for this call, which reports how many bytes were written, here
  // none.
  EXPECT_EQ(f.WriteShortAllowed("abc", 3), 0);
  EXPECT_EQ(f.WriteShortAllowed("abc", 0), 0);
}

TEST_F(FileAccess, ExtendKeepsTheLocation) {
  // The sizes lie on both sides of the content's 6 bytes and the location of 5. Extend also
  // shortens: size 3 leaves "abc" with the location still at 5, past the end. Size 10 keeps all
  // six bytes and adds four zero bytes.
  for (int64_t const size : {0, 1, 2, 3, 4, 6, 10, 70000}) {
    SCOPED_TRACE(size);
    // The file is written afresh each time because the round before changed its length.
    std::string const path = Make("e.dat", "abcdef");
    utl_File f(path.c_str(), utl_e_FileUpdate, utl_e_FileShareAll);
    f.Seek(5);
    f.Extend(size);
    EXPECT_EQ(f.Location(), 5);
    EXPECT_EQ(f.FileSize(), size);
    std::string const expected =
        size <= 6 ? std::string("abcdef").substr(0, size) : "abcdef" + std::string(static_cast<size_t>(size - 6), '\0');
    EXPECT_EQ(Content(path), expected);
  }
  utl_File f(Path("e.dat").c_str(), utl_e_FileUpdate, utl_e_FileShareAll);
  EXPECT_THROW(f.Extend(-1), nex_TextException);
}

TEST_F(FileAccess, OffsetDifferenceFitsInt32) {
  utl_FileOffset const zero(0);
  // These two differences are the largest and the smallest that fit in 32 bits. One more on the
  // positive side raises the assertion.
  EXPECT_EQ(utl_FileOffset(INT64_C(2147483647)).DiffAsInt32(zero), 2147483647);
  EXPECT_EQ(zero.DiffAsInt32(utl_FileOffset(INT64_C(2147483648))), INT_MIN);
  try {
    utl_FileOffset(INT64_C(2147483648)).DiffAsInt32(zero);
    ADD_FAILURE() << "no assertion";
  } catch (nex_AssertException const& e) {
    EXPECT_STREQ(e.AsString().c_str(), "d >= INT_MIN && d <= INT_MAX");
  }
  // This difference does not even fit in 64 bits. Wrapped round it would be -1, which lies within
  // the 32-bit range, so a range check on the wrapped value alone would let it through.
  EXPECT_THROW(utl_FileOffset(INT64_MAX).DiffAsInt32(utl_FileOffset(INT64_MIN)), nex_AssertException);
  EXPECT_EQ(static_cast<int64_t>(utl_FileOffset(INT64_MIN)), INT64_MIN);
}

// The descriptor of the process that names path.
int DescriptorOf(std::string const& path) {
  // Linux shows each open descriptor as a link to its file. The links are compared as text, so
  // path must be spelled the way the system reports it.
  for (auto const& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // With an error code a link that cannot be read gives an empty path instead of an exception,
    // and the search goes on.
    if (std::filesystem::read_symlink(e.path(), ec) == std::filesystem::path(path))
      return std::stoi(e.path().filename());
  }
  return -1;
}

TEST_F(FileAccess, CloseRaisesWhenTheCloseFails) {
  std::string const path = Make("c.dat", "x");
  utl_File f(path.c_str(), utl_e_FileRead, utl_e_FileShareAll);
  f.Close();  // not opened: nothing to do
  f.Init();
  int const fd = DescriptorOf(path);
  ASSERT_GE(fd, 0);
  f.Close();
  EXPECT_EQ(DescriptorOf(path), -1);

  f.Init();
  // Closing the descriptor behind the object's back makes its own close fail with a bad
  // descriptor.
  ASSERT_EQ(::close(DescriptorOf(path)), 0);
  EXPECT_EQ(TextOf<utl_FileExceptionClose>([&] { f.Close(); }),
            "***ERROR: File close failed (utl_File: CloseHandle)\nerror: Bad file descriptor\nfile: " + path);
  f.Close();  // the failed close left it unopened

  // The destructor reports a failed close on the error stream and returns.
  testing::internal::CaptureStderr();
  {
    // The inner scope makes the destructor run while the error stream is still being captured.
    utl_File g(path.c_str(), utl_e_FileRead, utl_e_FileShareAll);
    g.Init();
    ASSERT_EQ(::close(DescriptorOf(path)), 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "***ERROR: File close failed (utl_File: CloseHandle)\nerror: Bad file descriptor\nfile: " + path + "\n");
}

TEST_F(FileAccess, DescriptorIsNotInherited) {
  std::string const path = Make("x.dat", "x");
  utl_File f(path.c_str(), utl_e_FileRead, utl_e_FileShareAll);
  f.Init();
  int const fd = DescriptorOf(path);
  ASSERT_GE(fd, 0);
  // With this flag set the descriptor closes when the process starts another program through exec.
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  f.Open("other", utl_e_FileWrite, utl_e_FileShareSome);  // open: only the values change
  EXPECT_STREQ(f.GetName().c_str(), "other");
  // The name already reads "other", yet the same descriptor still refers to the first file, so
  // opening an open object does not switch files.
  EXPECT_EQ(DescriptorOf(path), fd);
}

}  // namespace
