// utl_MultisectionFile under a writer killed mid-save and a save that fails
// part-way: the file on the disk is always one complete version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "nex/nex_Exception.h"
#include "utl/utl_MultisectionFile.h"
#include "utl_test_support.h"

namespace {

std::string Version(char fill, size_t size) { return std::string(size, fill); }

std::string Read(utl_MultisectionFile& f, char const* name) {
  std::string out(static_cast<size_t>(f.getSectionLength(name)), '\0');
  f.getSectionData(name, out.data());
  return out;
}

// The object is destroyed on return, which removes its lock and lets the next writer open the
// file.
void Save(std::string const& path, utl_FileAccess access, std::string const& a, std::string const& b) {
  utl_MultisectionFile f(path.c_str(), access);
  f.setSectionData("a", a.data(), static_cast<int>(a.size()));
  f.setSectionData("b", b.data(), static_cast<int>(b.size()));
  f.saveChanges();
}

class MultisectionCrash : public ::testing::Test {
 protected:
  std::string Path() const { return m_Dir.Str() + "/f.msf"; }
  TempDir m_Dir;
};

TEST_F(MultisectionCrash, KilledWriterLeavesOneCompleteVersion) {
  // The sections change size in opposite directions, 200000 to 70000 and 3000 to 90000 bytes, so
  // the offset of "b" moves as well. A file put together from two saves would not match either
  // version.
  std::string const a1 = Version('1', 200000), b1 = Version('x', 3000);
  std::string const a2 = Version('2', 70000), b2 = Version('y', 90000);
  Save(Path(), utl_e_FileWrite, a1, b1);
  // The fixed seed repeats the same delays in each run, though the point where the kill lands
  // still depends on scheduling.
  std::mt19937 random(28);
  for (int round = 0; round < 12; ++round) {
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        utl_MultisectionFile f(Path().c_str(), utl_e_FileUpdate);
        // The loop has no end of its own: the child leaves it by the kill or by an exception,
        // which leads to exit code 3. Even rounds write the second version, so the first save
        // already changes the file.
        for (int i = 0;; ++i) {
          std::string const& a = i % 2 ? a1 : a2;
          std::string const& b = i % 2 ? b1 : b2;
          f.setSectionData("a", a.data(), static_cast<int>(a.size()));
          f.setSectionData("b", b.data(), static_cast<int>(b.size()));
          f.saveChanges();
        }
      } catch (...) {
      }
      ::_exit(3);
    }
    // Waits 0 to 29.999 ms, so that the kill falls at different points of opening, setting and
    // saving.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that reached _exit was not ended by a signal, which means that a save or the opening
    // raised.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

    utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
    std::string const a = Read(f, "a"), b = Read(f, "b");
    // Both sections must come from the same version; the new "a" beside the old "b" is a failure
    // as well.
    EXPECT_TRUE((a == a1 && b == b1) || (a == a2 && b == b2)) << "round " << round;
    // A killed writer leaves its lock behind; it is removed by hand.
    std::filesystem::remove(Path() + ".lock");
  }
}

TEST_F(MultisectionCrash, FailedSaveKeepsFileAndUnsavedData) {
  std::string const old = Version('o', 100);
  Save(Path(), utl_e_FileWrite, old, "");
  std::ifstream in(Path(), std::ios::binary);
  std::string const before((std::istreambuf_iterator<char>(in)), {});
  // 65536 bytes, far over the 4096-byte limit set below, so the save must fail part-way through
  // its writing.
  std::string const next = Version('n', 64 * 1024);

  // The file size limit applies to a whole process, so it is set in a child and the test program
  // stays unlimited. The child reports through its exit code: 0 when everything held, otherwise
  // the number of the check that failed.
  pid_t const child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      ::signal(SIGXFSZ, SIG_IGN);
      utl_MultisectionFile f(Path().c_str(), utl_e_FileUpdate);
      f.setSectionData("a", next.data(), static_cast<int>(next.size()));
      rlimit limit;
      ::getrlimit(RLIMIT_FSIZE, &limit);
      rlimit small = limit;
      // Only the soft limit is lowered, as a process may raise that again up to the hard limit.
      // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
      // child.
      small.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &small);
      bool failed = false;
      try {
        f.saveChanges();
      } catch (nex_Exception const&) {
        failed = true;
      }
      std::ifstream now(Path(), std::ios::binary);
      std::string const after((std::istreambuf_iterator<char>(now)), {});
      if (!failed) code = 10;
      else if (after != before) code = 11;
      else if (Read(f, "a") != next || Read(f, "b") != "") code = 12;
      else if (std::distance(std::filesystem::directory_iterator(std::filesystem::path(Path()).parent_path()), {}) != 2)
        code = 13;  // the file and its lock, no temporary file left
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // With the limit lifted the same object saves again without its data being set anew, which
      // shows that the failed save kept it usable.
      if (code == 0) f.saveChanges();
    } catch (...) {
      // Also reached when the second save raises.
      code = 20;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  // Checks from another process that the repeated save reached the disk.
  EXPECT_EQ(Read(f, "a"), next);
}

}  // namespace
