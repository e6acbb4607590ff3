/*
 * Runs real shell commands and fake programs to check three services: running a helper for its
 * output, starting a detached program and making private directories. A run for output succeeds
 * only if the helper exits with 0, stays within the byte limit and closes its output in time; the
 * tests also check that failed runs leave the output empty.
 */
#include "plat/plat_HelperProgram.h"
#include "plat/plat_PrivateDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/fake_programs.h"

namespace {

bool RunShell(std::string const& script, int64_t timeoutMs, std::size_t maxBytes, std::string& out) {
  char const* const argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  return plat_runForOutput(argv, timeoutMs, maxBytes, out);
}

TEST(HelperOutput, OutputOfAProgramThatExitsZero) {
  // The old text must be replaced, not added to. What the script writes to its error stream is not
  // part of the result.
  std::string out = "stale";
  EXPECT_TRUE(RunShell("printf 'a b\\n'; printf c >&2", 5000, 100, out));
  EXPECT_EQ(out, "a b\n");
  EXPECT_TRUE(RunShell("read x; echo \"[$x]\"", 5000, 100, out));
  EXPECT_EQ(out, "[]\n");  // the input is /dev/null
  // The limit is inclusive: five bytes pass at a limit of 5, while a sixth, tested below, fails
  // the run and does not just cut the output short.
  EXPECT_TRUE(RunShell("printf 12345", 5000, 5, out));
  EXPECT_EQ(out, "12345");
}

TEST(HelperOutput, FailuresLeaveNoOutput) {
  std::string out;
  EXPECT_FALSE(RunShell("echo x; exit 1", 5000, 100, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(RunShell("printf 123456", 5000, 5, out));
  EXPECT_EQ(out, "");
  char const* const missing[] = {"/nonexistent/plintor-helper", nullptr};
  EXPECT_FALSE(plat_runForOutput(missing, 5000, 100, out));
  char const* const none[] = {nullptr};
  EXPECT_FALSE(plat_runForOutput(none, 5000, 100, out));
}

TEST(HelperOutput, TimeLimitEndsTheHelperAndWhatItStarted) {
  std::string out;
  auto const begin = std::chrono::steady_clock::now();
  // The grandchild holds the output open after the helper has exited.
  EXPECT_FALSE(RunShell("echo x; sleep 30 & exit 0", 200, 100, out));
  EXPECT_FALSE(RunShell("sleep 30", 200, 100, out));
  // The bound lies below the 30 seconds of either sleep, so it holds only if neither was waited
  // out, and it leaves a slow machine ample time.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
}

TEST(DetachedProgram, StartsWithStreamsOnNullAndIsNotWaitedFor) {
  FakePrograms fakes;
  // The script counts how many of its own three streams are on /dev/null and writes that before it
  // adds its record to the log. Once the record is seen, the streams file is therefore complete.
  std::string const script = fakes.AddScript(
      "probe", "ls -l /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 | grep -c /dev/null > '" + fakes.Root() +
                   "/streams'; printf '%s\\n--end\\n' 'probe\n1\n'\"$1\" >> '" + fakes.LogPath() + "'");
  char const* const argv[] = {script.c_str(), "a b", nullptr};
  ASSERT_EQ(plat_startDetached(argv), 0);
  auto const records = fakes.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, std::vector<std::string>{"a b"});
  std::ifstream streams(fakes.Root() + "/streams");
  std::string count;
  std::getline(streams, count);
  EXPECT_EQ(count, "3");
  char const* const missing[] = {"/nonexistent/plintor-helper", nullptr};
  EXPECT_EQ(plat_startDetached(missing), ENOENT);
}

TEST(PrivateDirectory, FreshUserOnlyDirectoryWithAnAbsoluteName) {
  FakePrograms fakes;
  std::string const first = plat_makePrivateDirectory(fakes.Root(), "p-");
  std::string const second = plat_makePrivateDirectory(fakes.Root() + "/", "p-");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  // The names returned are written with backslashes, so the expected prefix is converted to that
  // form; for stat the name is converted back below.
  std::string const root = [&] {
    std::string library = fakes.Root();
    for (char& c : library)
      if (c == '/') c = '\\';
    return library;
  }();
  EXPECT_EQ(first.rfind(root + "\\p-", 0), 0u) << first;
  struct stat st;
  std::string system = first;
  for (char& c : system)
    if (c == '\\') c = '/';
  ASSERT_EQ(::stat(system.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask drops the file type and keeps the permission bits, which must grant access to the
  // owner alone.
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // A relative parent is resolved against the current directory, so the test moves there for the
  // call and returns before it checks the result.
  ASSERT_EQ(::chdir(fakes.Root().c_str()), 0);
  std::string const relative = plat_makePrivateDirectory("bin", "r-");
  ASSERT_EQ(::chdir(cwd), 0);
  EXPECT_EQ(relative.rfind(root + "\\bin\\r-", 0), 0u) << relative;

  EXPECT_EQ(plat_removeDirectory(first), 0);
  EXPECT_NE(::stat(system.c_str(), &st), 0);
  EXPECT_EQ(plat_makePrivateDirectory(fakes.Root() + "/missing", "p-"), "");
  EXPECT_EQ(plat_removeDirectory(fakes.Root()), -1);  // not empty
}

}  // namespace
