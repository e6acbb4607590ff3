/*
 * Starts child processes through plat_Process.h and checks how they are waited for, killed,
 * collected and abandoned. The fixture counts the open descriptors before a test; afterwards it
 * kills and collects the children still held and counts again, so a leaked descriptor fails the
 * test. Most tests run the program at PLAT_TEST_CHILD, whose first argument picks what it does,
 * and read its output through a Pipe. The usual order is to start, close the caller's write end,
 * read to end of file and then collect.
 */
#include "plat/plat_Environment.h"
#include "plat/plat_Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "plat_variables_provider.h"
#include "support/open_descriptors.h"

extern char** environ;

namespace {

// Reads the descriptor to its end and closes it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// Both ends are close-on-exec, so a child gets one only as a stream it was given. -1 marks an end
// that is closed, handed over or was never opened, and the destructor passes over it.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    CloseWrite();
    if (read >= 0) ::close(read);
  }
  void CloseWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  // The output up to end of file; the write end must be closed first.
  std::string Take() {
    int const fd = read;
    // ReadAll closes the descriptor. Giving it up here keeps the destructor from closing the same
    // number again, when it could already belong to something else.
    read = -1;
    return ReadAll(fd);
  }
};


class ChildProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Descriptors = plintor_CountOpenDescriptors(); }
  // The kill comes before the collect because a child in sleep mode ends only by a signal, and
  // collecting waits for the end. Pipes local to the test body are already destroyed here, so they
  // do not disturb the count.
  void TearDown() override {
    for (plat_Child& child : m_Children) {
      if (child.Held()) {
        plat_killChild(child);
        plat_collectChild(child);
      }
    }
    EXPECT_EQ(m_Descriptors, plintor_CountOpenDescriptors());
  }

  // Starts the test child with the arguments after argv[0]; output to out
  // when given.
  plat_Child& Start(std::vector<std::string> const& args, Pipe* out = nullptr, char const* const* envp = nullptr,
                    int in = plat_e_InheritStream) {
    // The pointers borrow from args, which outlives the start because it belongs to the caller.
    // The null added at the end terminates the list.
    std::vector<char const*> argv{PLAT_TEST_CHILD};
    for (std::string const& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    plat_ChildStart start;
    start.program = PLAT_TEST_CHILD;
    start.argv = argv.data();
    start.envp = envp;
    start.streams[0] = in;
    return StartWith(start, out);
  }

  // Starts the child as given, standard output to out when given.
  plat_Child& StartWith(plat_ChildStart start, Pipe* out) {
    if (out != nullptr) start.streams[1] = out->write;
    // The child is placed in m_Children before it is started, so TearDown finds it even if the
    // test stops early at a failed assertion.
    m_Children.emplace_back();
    EXPECT_EQ(0, plat_startChild(start, m_Children.back()));
    // While the caller holds a write end of its own, reading the pipe would never come to end of
    // file and Take would hang.
    if (out != nullptr) out->CloseWrite();
    return m_Children.back();
  }

  int m_Descriptors = 0;
  std::vector<plat_Child> m_Children;  // reserved so references stay valid
 public:
  // Start and StartWith return references into m_Children. A seventeenth child in one test would
  // move the elements and leave the earlier references dangling.
  ChildProcessTest() { m_Children.reserve(16); }
};

// The child frames each argument, so empty and blank ones show: "" arrives as "<>" on its own
// line. args[0] is the mode and is not echoed, hence the loop from 1.
TEST_F(ChildProcessTest, ArgumentsArriveExactlyAsGiven) {
  std::vector<std::string> const args{"args", "two words", "", "\"quoted\"", "back\\slash\\", "$HOME|;*?&>x", " ", "\t"};
  Pipe out;
  plat_Child& child = Start(args, &out);
  std::string expected;
  for (std::size_t i = 1; i < args.size(); ++i) expected += "<" + args[i] + ">\n";
  EXPECT_EQ(expected, out.Take());
  EXPECT_EQ(0, plat_collectChild(child));
}

// With no further arguments, env prints what it was given, so a variable added, dropped or
// reordered by the start shows up. "C=" checks that an empty value is kept.
TEST_F(ChildProcessTest, GivenEnvironmentIsTheWholeEnvironment) {
  char const* const envp[] = {"A=1", "B=two words", "C=", nullptr};
  Pipe out;
  char const* const argv[] = {"env", nullptr};
  plat_ChildStart start;
  start.program = "/usr/bin/env";
  start.argv = argv;
  start.envp = envp;
  plat_Child& child = StartWith(start, &out);
  EXPECT_EQ("A=1\nB=two words\nC=\n", out.Take());
  EXPECT_EQ(0, plat_collectChild(child));
}

TEST_F(ChildProcessTest, NoEnvironmentInheritsTheCallers) {
  std::string expected;
  for (char** e = environ; *e != nullptr; ++e) expected += std::string(*e) + "\n";
  Pipe out;
  plat_Child& child = Start({"env"}, &out);
  EXPECT_EQ(expected, out.Take());
  EXPECT_EQ(0, plat_collectChild(child));
}

TEST_F(ChildProcessTest, ExitCodesAreReadWithoutAndWithCollecting) {
  // An exit status keeps only its low eight bits, so 255 is the largest code a child can report.
  for (int code : {0, 3, 255}) {
    plat_Child& child = Start({"exit", std::to_string(code)});
    ASSERT_EQ(1, plat_waitChild(child, -1));
    // No expected code is -7, so the comparison also shows that the status was really written.
    int status = -7;
    ASSERT_TRUE(plat_childStatus(child, status));
    EXPECT_EQ(code, status);
    // Reading the status leaves the child to be collected.
    ASSERT_TRUE(plat_childStatus(child, status));
    EXPECT_EQ(code, status);
    EXPECT_EQ(code, plat_collectChild(child));
    EXPECT_FALSE(child.Held());
  }
}

TEST_F(ChildProcessTest, TimedWaitOnARunningChildLeavesItRunning) {
  plat_Child& child = Start({"sleep"});
  // A wait answers 0 when its time runs out and 1 when the child has ended; a limit of -1 waits
  // without end.
  EXPECT_EQ(0, plat_waitChild(child, 0));
  EXPECT_EQ(0, plat_waitChild(child, 1));
  int status = 0;
  EXPECT_FALSE(plat_childStatus(child, status));
  EXPECT_EQ(0, plat_killChild(child));
  EXPECT_EQ(1, plat_waitChild(child, -1));
  // Killing an ended child that is not yet collected is no error.
  EXPECT_EQ(0, plat_killChild(child));
  ASSERT_TRUE(plat_childStatus(child, status));
  // A child ended by a signal has no exit code; -1 stands for that here and in the result of the
  // collect.
  EXPECT_EQ(-1, status);
  EXPECT_EQ(-1, plat_collectChild(child));
}

TEST_F(ChildProcessTest, WaitForAnyAnswersTheChildThatEnded) {
  plat_Child& sleeper = Start({"sleep"});
  plat_Child& quick = Start({"exit", "4"});
  // The empty entry is passed over but keeps its place, so the ended child is answered as index 2.
  // The array holds copies, and the collects below go through the originals.
  plat_Child const pair[] = {plat_Child{}, sleeper, quick};
  EXPECT_EQ(2, plat_waitAnyChild(pair, 3, -1));
  // Nothing was collected: the status is still there.
  int status = 0;
  ASSERT_TRUE(plat_childStatus(quick, status));
  EXPECT_EQ(4, status);
  EXPECT_EQ(4, plat_collectChild(quick));
  plat_Child const alone[] = {sleeper};
  // Two cases answer -1, and errno tells them apart: 0 when the time ran out with children still
  // running, EINVAL when no entry holds a child. The second returns at once even with no time
  // limit.
  EXPECT_EQ(-1, plat_waitAnyChild(alone, 1, 0));
  EXPECT_EQ(0, errno);
  plat_Child const none[] = {plat_Child{}};
  EXPECT_EQ(-1, plat_waitAnyChild(none, 1, -1));
  EXPECT_EQ(EINVAL, errno);
}

TEST_F(ChildProcessTest, ChildHoldsOnlyItsStandardStreams) {
  // A descriptor the caller leaves inheritable still does not reach the child.
  int const open = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(open, 0);
  Pipe out;
  plat_Child& child = Start({"fds"}, &out);
  ::close(open);
  // The child leaves out the descriptor it opened to read the listing, so just the three streams
  // remain.
  EXPECT_EQ("0\n1\n2\n", out.Take());
  EXPECT_EQ(0, plat_collectChild(child));
}

TEST_F(ChildProcessTest, StreamsComeFromTheGivenDescriptors) {
  Pipe in;
  Pipe out;
  plat_Child& child = Start({"cat"}, &out, nullptr, in.read);
  std::string const text = "line one\nline two\n";
  ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(in.write, text.data(), text.size()));
  // The child copies until its input ends. Without this close it would wait for more input while
  // Take waits for its output to end.
  in.CloseWrite();
  EXPECT_EQ(text, out.Take());
  EXPECT_EQ(0, plat_collectChild(child));

  // Both output streams onto one descriptor.
  Pipe both;
  char const* const argv[] = {PLAT_TEST_CHILD, "streams", nullptr};
  plat_ChildStart start;
  start.program = PLAT_TEST_CHILD;
  start.argv = argv;
  // StartWith sets stream 1 to the same write end. The child flushes "out" before it writes "err",
  // which fixes the order read below.
  start.streams[2] = both.write;
  plat_Child& streams = StartWith(start, &both);
  EXPECT_EQ("out\nerr\n", both.Take());
  EXPECT_EQ(0, plat_collectChild(streams));
}

TEST_F(ChildProcessTest, StandardStreamsCanBeSwapped) {
  // The child's output goes to the caller's error stream and its errors to
  // the caller's output: moving the first source onto its stream must not
  // overwrite the second's. The caller's 1 and 2 are pipes for the while.
  Pipe toOne;
  Pipe toTwo;
  // The copies are numbered 3 or higher, clear of the standard streams, and are close-on-exec so
  // that the child does not inherit them.
  int const savedOne = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  int const savedTwo = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  ASSERT_GE(savedOne, 0);
  ASSERT_GE(savedTwo, 0);
  ::fflush(stdout);
  ::dup2(toOne.write, 1);
  ::dup2(toTwo.write, 2);
  char const* const argv[] = {PLAT_TEST_CHILD, "streams", nullptr};
  plat_ChildStart start;
  start.program = PLAT_TEST_CHILD;
  start.argv = argv;
  // Here 2 is toTwo and 1 is toOne, so "out" must arrive in toTwo and "err" in toOne. If 2 were
  // moved onto 1 first without saving the old 1, both would land in toTwo.
  start.streams[1] = 2;
  start.streams[2] = 1;
  plat_Child child;
  int const started = plat_startChild(start, child);
  ::dup2(savedOne, 1);
  ::dup2(savedTwo, 2);
  ::close(savedOne);
  ::close(savedTwo);
  // Checked only once 1 and 2 are restored, so that a failure message reaches the real output and
  // not a pipe.
  ASSERT_EQ(0, started);
  toOne.CloseWrite();
  toTwo.CloseWrite();
  EXPECT_EQ("err\n", toOne.Take());
  EXPECT_EQ("out\n", toTwo.Take());
  EXPECT_EQ(0, plat_collectChild(child));
}

TEST_F(ChildProcessTest, ConcurrentStartsLeakNoPipeEndIntoOtherChildren) {
  // Each thread feeds its child through a pipe and reads its output to the
  // end: a write end that reached another child would hold the end off.
  constexpr int kThreads = 8;
  // Sized before the threads start, and each thread touches only its own element, so no lock is
  // needed. A thread that gives up early leaves fewer than four lines in its element, which the
  // comparison after the joins catches.
  std::vector<std::string> seen(kThreads);
  std::vector<int> codes(kThreads, -2);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &seen, &codes] {
      for (int round = 0; round < 4; ++round) {
        Pipe in;
        Pipe out;
        char const* const argv[] = {PLAT_TEST_CHILD, "cat", nullptr};
        plat_ChildStart start;
        start.program = PLAT_TEST_CHILD;
        start.argv = argv;
        start.streams[0] = in.read;
        start.streams[1] = out.write;
        // Kept local to the thread because the fixture's m_Children is shared and has no lock.
        plat_Child child;
        if (plat_startChild(start, child) != 0) return;
        out.CloseWrite();
        std::string const text = "thread " + std::to_string(t) + "\n";
        if (::write(in.write, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
        in.CloseWrite();
        seen[t] += out.Take();
        codes[t] = plat_collectChild(child);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    std::string const line = "thread " + std::to_string(t) + "\n";
    EXPECT_EQ(line + line + line + line, seen[t]);
    EXPECT_EQ(0, codes[t]);
  }
}

TEST_F(ChildProcessTest, ProgramsAreFoundOnAbsolutePathEntriesOnly) {
  char dirTemplate[] = "/tmp/plat_process_XXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(dirTemplate));
  std::string const dir = dirTemplate;
  std::string const plain = dir + "/plat_not_executable";
  // Mode 0644 has no execute bit, so the file can be found but not run.
  int const fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);

  char const* const argv[] = {"x", nullptr};
  plat_ChildStart start;
  start.argv = argv;
  plat_Child child;
  {
    // The search for "true" has to pass the empty, "." and relative entries and then dir before it
    // succeeds. For the file without execute permission it goes on to the end and still answers
    // EACCES, not ENOENT.
    plat_VariablesProvider path(std::map<std::string, std::string>{{"PATH", ":.:relative:" + dir + ":/usr/bin:/bin"}});
    start.program = "true";
    ASSERT_EQ(0, plat_startChild(start, child));
    EXPECT_EQ(0, plat_collectChild(child));
    start.program = "plat_not_executable";
    EXPECT_EQ(EACCES, plat_startChild(start, child));
    start.program = "plat_no_such_program";
    EXPECT_EQ(ENOENT, plat_startChild(start, child));
  }
  {
    // The current directory is not searched, even through an empty entry.
    std::string const here = dir + "/plat_cwd_program";
    // The program is runnable and sits in the directory made current below, so a search through
    // the empty or "." entry would find it and the start would succeed.
    ASSERT_EQ(0, ::symlink("/bin/true", here.c_str()));
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir(dir.c_str()));
    plat_VariablesProvider path(std::map<std::string, std::string>{{"PATH", ":.:relative"}});
    start.program = "plat_cwd_program";
    EXPECT_EQ(ENOENT, plat_startChild(start, child));
    EXPECT_EQ(0, ::chdir(previous));
    ::unlink(here.c_str());
  }
  start.program = "/plat/no/such/program";
  EXPECT_EQ(ENOENT, plat_startChild(start, child));
  EXPECT_FALSE(child.Held());
  ::unlink(plain.c_str());
  ::rmdir(dir.c_str());
}

TEST_F(ChildProcessTest, AbandonedChildrenAreCollectedOnceEnded) {
  plat_reapAbandonedChildren();
  Pipe in;
  plat_Child& child = Start({"cat"}, nullptr, nullptr, in.read);
  // Opened before the child is abandoned, because child no longer holds it afterwards. It lets the
  // test see the end of the process without collecting it.
  int const watch = static_cast<int>(::syscall(SYS_pidfd_open, child.pid, 0));
  ASSERT_GE(watch, 0);
  plat_abandonChild(child);
  EXPECT_FALSE(child.Held());
  // The result counts the abandoned children still running: 1 while cat waits for input, 0 once it
  // has ended and been collected.
  EXPECT_EQ(1u, plat_reapAbandonedChildren());
  in.CloseWrite();
  pollfd ended{watch, POLLIN, 0};
  // The descriptor becomes readable when the process ends. Waiting for that first makes sure the
  // next reap finds an ended child.
  ASSERT_EQ(1, ::poll(&ended, 1, -1));
  EXPECT_EQ(0u, plat_reapAbandonedChildren());
  // Collected: the pid is no longer a child of ours.
  siginfo_t info{};
  EXPECT_EQ(-1, ::waitid(P_PIDFD, static_cast<id_t>(watch), &info, WEXITED | WNOHANG));
  EXPECT_EQ(ECHILD, errno);
  ::close(watch);

  // One that has already ended is collected at once.
  plat_Child& quick = Start({"exit", "0"});
  // Waits for the end without collecting, so that the collecting is left to plat_abandonChild.
  ASSERT_EQ(1, plat_waitChild(quick, -1));
  plat_abandonChild(quick);
  EXPECT_EQ(0u, plat_reapAbandonedChildren());
}

}  // namespace
