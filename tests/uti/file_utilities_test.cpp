// uti_SplitPath, uti_SameFile, uti_fileCopy, uti_GetFilePermissionsForEveryone
// and uti_mkdir on the files of a fresh directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "command_output.h"
#include "library_path.h"
#include "nex/nex_TextException.h"
#include "temp_dir.h"
#include "unprivileged_checks.h"
#include "uti/uti_FileUtilities.h"
#include "uti/uti_IOErrorException.h"
#include "uti_library_test.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and the
// names cannot clash.
class FileUtilities : public UtiLibraryTest {
 protected:
  std::string Path(std::string const& name) const { return m_Dir.Str() + "/" + name; }
  // The temporary stream closes at the end of its statement, so the bytes are written before the
  // path is returned. An existing file is replaced.
  std::string File(std::string const& name, std::string const& bytes) const {
    std::string const path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
  // proves that the file exists.
  static std::string Read(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDir m_Dir;
};

TEST_F(FileUtilities, SplitPathGivesTheDirectoryAsWrittenAndTheFileName) {
  std::string const file = File("f.txt", "x");
  // The directory keeps its last separator and comes out with backslashes, even for
  // "dir/file.txt". A path that is itself an existing directory leaves both parts empty, so the
  // answer depends on the disk and not only on the text.
  struct {
    std::string path, directory, file;
  } const cases[] = {
      {"dir\\file.txt", "dir\\", "file.txt"},
      {"dir/file.txt", "dir\\", "file.txt"},
      {"a\\b\\c", "a\\b\\", "c"},
      {"file.txt", "", "file.txt"},
      {file, LibraryForm(m_Dir.Str()) + "\\", "f.txt"},
      // An existing directory, with or without its trailing separator.
      {m_Dir.Str(), "", ""},
      {LibraryForm(m_Dir.Str()) + "\\", "", ""},
  };
  for (auto const& c : cases) {
    // Both start with a text, so an output that was left untouched cannot pass for an empty one.
    cow_String directory("old"), name("old");
    uti_SplitPath(c.path.c_str(), directory, name);
    EXPECT_EQ(directory.c_str(), c.directory) << c.path;
    EXPECT_EQ(name.c_str(), c.file) << c.path;
  }
}

TEST_F(FileUtilities, SplitPathRefusesAnEmptyPath) {
  cow_String directory, file;
  try {
    uti_SplitPath("", directory, file);
    FAIL() << "no exception";
  } catch (uti_IOErrorException const& e) {
    // The refusal comes from the pre-check and so carries its function name, with ENOENT as the
    // number for an empty name.
    EXPECT_STREQ(e.GetFunction().c_str(), "PreCheckFile");
    EXPECT_EQ(e.GetErrorNo(), ENOENT);
    EXPECT_STREQ(e.GetFuncData().c_str(), "");
  }
}

TEST_F(FileUtilities, SameFileByDeviceAndInode) {
  std::string const file = File("one.txt", "same bytes");
  // Equal bytes in a separate inode: comparing contents would wrongly call the two the same.
  std::string const twin = File("twin.txt", "same bytes");
  std::string const hard = Path("hard.txt");
  std::string const soft = Path("soft.txt");
  ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
  // The target of a symbolic link is resolved from the directory of the link, so the bare name is
  // enough.
  ASSERT_EQ(::symlink("one.txt", soft.c_str()), 0);
  // Makes "one.txt", "./one.txt" and "." mean the files of this test, both for uti_SameFile and
  // for the python3 command, which gets the same relative names.
  ScopedWorkingDirectory here(m_Dir.Path());
  struct {
    std::string a, b;
    bool same;
  } const cases[] = {
      {file, file, true},
      {"one.txt", file, true},
      {file, "./one.txt", true},
      {LibraryForm(file), file, true},
      {file, hard, true},
      {soft, file, true},
      {hard, soft, true},
      {m_Dir.Str(), ".", true},
      {file, twin, false},
      {file, Path("missing"), false},
      {Path("missing"), file, false},
      {Path("missing"), Path("missing"), false},
      {"", "", false},
  };
  // Python's os.path.samefile, a missing file answering false, is the oracle.
  std::string command =
      "python3 -c 'import os,sys\n"
      "def same(a, b):\n"
      "  try: return os.path.samefile(a, b)\n"
      "  except OSError: return False\n"
      "a = sys.argv[1:]\n"
      "print(\"\".join(\"1\" if same(a[i], a[i + 1]) else \"0\" for i in range(0, len(a), 2)))'";
  // One digit per case, in table order: eight matches and then five misses give "1111111100000".
  std::string expected;
  for (auto const& c : cases) {
    EXPECT_EQ(uti_SameFile(c.a.c_str(), c.b.c_str()), c.same) << c.a << " / " << c.b;
    // Python on Linux would take a backslash as part of a name, hence SystemForm. The quotes keep
    // an empty name as an argument of its own; without them the later pairs would shift.
    command += " '" + SystemForm(c.a) + "' '" + SystemForm(c.b) + "'";
    expected += c.same ? '1' : '0';
  }
  EXPECT_EQ(plintor_CommandOutput(command), expected + "\n") << "python3 is the oracle";
}

TEST_F(FileUtilities, CopyOverwritesTheTarget) {
  // The length is given because the text holds a zero byte. A copy that stopped there would write
  // 3 bytes instead of 9.
  std::string const from = File("from.bin", std::string("new\0bytes", 9));
  // Longer than the source, so that a copy which did not cut the old file short would leave a tail
  // behind.
  std::string const to = File("to.bin", "an older and longer text");
  ::testing::internal::CaptureStderr();
  // False means success, as in the failure tests true means that the copy failed.
  EXPECT_FALSE(uti_fileCopy(from.c_str(), to.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Read(to), std::string("new\0bytes", 9));
  // A new target, named in the library's form.
  EXPECT_FALSE(uti_fileCopy(LibraryForm(from).c_str(), LibraryForm(Path("fresh.bin")).c_str()));
  EXPECT_EQ(Read(Path("fresh.bin")), Read(from));
}

TEST_F(FileUtilities, CopyFailuresAnswerTrueWithTheReason) {
  std::string const to = File("to.txt", "kept");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(uti_fileCopy(Path("missing").c_str(), to.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("Copy file failed: ") + std::strerror(ENOENT) + "\n");
  // A missing source must be noticed before the target is emptied.
  EXPECT_EQ(Read(to), "kept");
  ::testing::internal::CaptureStderr();
  // Here the source exists and the target's directory does not; the reason printed is the same.
  EXPECT_TRUE(uti_fileCopy(to.c_str(), Path("no/such/dir/x").c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("Copy file failed: ") + std::strerror(ENOENT) + "\n");
}

TEST_F(FileUtilities, CopyOntoItselfFailsAndKeepsTheBytes) {
  std::string const file = File("self.txt", "precious");
  std::string const hard = Path("hard.txt");
  std::string const soft = Path("soft.txt");
  ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
  ASSERT_EQ(::symlink(file.c_str(), soft.c_str()), 0);
  // Five names for one inode. The links show that comparing paths as text would not be enough to
  // notice a copy onto itself.
  for (std::string const& other : {file, LibraryForm(file), Path("./self.txt"), hard, soft}) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(uti_fileCopy(file.c_str(), other.c_str())) << other;
    std::string const message = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 tests only the start of the message, so the reason after the prefix is
    // left open.
    EXPECT_EQ(message.rfind("Copy file failed: ", 0), 0u) << message;
    // Opening the target for writing with truncation would already have emptied the source.
    EXPECT_EQ(Read(file), "precious") << other;
  }
}

TEST_F(FileUtilities, PermissionsForEveryoneFollowTheOtherBits) {
  // The three masks share bits, so they have to be combined with | and not added: read | write is
  // 0x12019F, and read | execute is 0x1200A9.
  uint32_t const read = 0x120089, write = 0x120116, execute = 0x1200A0;
  // Indexed by the last octal digit of the mode, where 4 is read, 2 write and 1 execute. Index 6
  // is therefore read | write.
  uint32_t const expected[8] = {0,    execute,        write,        write | execute,
                                read, read | execute, read | write, read | write | execute};
  std::string const file = File("f.txt", "x");
  // Two settings for owner and group show that these bits do not change the answer. Both let the
  // owner read, which opening the file needs.
  for (mode_t const ownerAndGroup : {0600, 0770}) {
    for (mode_t other = 0; other < 8; ++other) {
      ASSERT_EQ(::chmod(file.c_str(), ownerAndGroup | other), 0);
      EXPECT_EQ(uti_GetFilePermissionsForEveryone(file.c_str()), expected[other])
          << std::oct << (ownerAndGroup | other);
    }
  }
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  EXPECT_EQ(uti_GetFilePermissionsForEveryone(LibraryForm(file).c_str()), read);
}

TEST_F(FileUtilities, PermissionsOfAFileThatCannotBeOpened) {
  std::string const opened = std::string("error: ") + std::strerror(ENOENT) + ":  Can't open file \n";
  // The cast gives both list elements the type char const*, without which the list would have no
  // common type. A null name must give the same error as a missing file.
  for (char const* name : {"/no/such/file", static_cast<char const*>(nullptr)}) {
    try {
      uti_GetFilePermissionsForEveryone(name);
      // Unlike FAIL, this does not leave the test, so the second name is still tried.
      ADD_FAILURE() << "no exception";
    } catch (nex_TextException const& e) {
      EXPECT_EQ(e.GetValue().c_str(), opened);
    }
  }
}

// Opening a FIFO for reading waits for a writer; the query must not.
TEST_F(FileUtilities, PermissionsOfAFifoWithoutAWriterAnswerAtOnce) {
  std::string const fifo = Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // mkfifo applies the umask to its mode, while chmod sets the bits exactly.
  ASSERT_EQ(::chmod(fifo.c_str(), 0606), 0);
  // Runs on its own thread, so that a query which blocks can be noticed by the timeout below. If
  // that happens, a writer is opened, since get() and the future's destructor would otherwise wait
  // without end.
  std::future<uint32_t> answer =
      std::async(std::launch::async, [&] { return uti_GetFilePermissionsForEveryone(fifo.c_str()); });
  if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the query waits for a writer";
    ::close(::open(fifo.c_str(), O_WRONLY));  // lets the waiting open return
  }
  // The last digit of 0606 is 6, read and write for others, which makes 0x12019F.
  EXPECT_EQ(answer.get(), 0x120089u | 0x120116u);
}

// The file is opened for reading first, which permission bits refuse to
// nobody but root.
TEST_F(FileUtilities, PermissionsOfAnUnreadableFileForAnUnprivilegedUser) {
  // A directory apart from the fixture's, opened to everyone below. The unprivileged user must be
  // able to enter it, so that the refusal comes from the file and not from the path.
  TempDir open("/tmp");
  ASSERT_EQ(::chmod(open.Str().c_str(), 0755), 0);
  std::string const file = open.Str() + "/closed.txt";
  std::ofstream(file) << "x";
  ASSERT_EQ(::chmod(file.c_str(), 0000), 0);
  std::string const refused = std::string("error: ") + std::strerror(EACCES) + ":  Can't open file \n";
  std::vector<plintor_UnprivilegedCheck> const checks = {
      {"an unreadable file raises the reason", [&] {
         try {
           uti_GetFilePermissionsForEveryone(file.c_str());
         } catch (nex_TextException const& e) {
           return e.GetValue().c_str() == refused;
         }
         // Reached when the query raised nothing, which counts as a failed check.
         return false;
       }}};
  if (!plintor_CheckUnprivileged(checks)) GTEST_SKIP() << "running as root, and no child could drop to nobody";
}

TEST_F(FileUtilities, MkdirTwice) {
  // Fixes the umask, so that the mode expected below does not depend on the environment: 0777
  // without 022 is 0755. The old mask is put back at the end.
  mode_t const mask = ::umask(022);
  std::string const dir = Path("made");
  EXPECT_EQ(uti_mkdir(dir.c_str()), 0);
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask drops the file type bits, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  // Cleared first, so that EEXIST can only come from the second call.
  errno = 0;
  EXPECT_EQ(uti_mkdir(dir.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(uti_mkdir(LibraryForm(Path("made/inner")).c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Path("made/inner")));
  // Only the last directory of a path is made; a missing parent is an error and is not created.
  EXPECT_EQ(uti_mkdir(Path("none/inner").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
  ::umask(mask);
}

}  // namespace
