/*
 * Checks uti_Spawn itself, mostly through TestSpawn, which opens its protected start: how
 * arguments, environment, redirections and mode reach the child, and how Reap, Kill, Detach and
 * the waitForAny and waitForAll calls report its end. A typical test builds a redirection to a
 * file, starts a child, reaps it and only then reads the file, since the output is complete only
 * after the end. The SpawnTest fixture also compares the open descriptors, so tests that start a
 * sleeping child have to end it. Later tests cover an ignored SIGCHLD, children never reaped and
 * failing allocations.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <type_traits>

#include "command_output.h"
#include "spawn_test_support.h"
#include "uti/uti_IOErrorException.h"

namespace {

TEST_F(SpawnTest, ArgumentsArriveExactlyAsGiven) {
  // The child prints each argument in angle brackets on its own line, which makes empty and blank
  // arguments visible. Quotes, backslashes and shell characters must arrive as plain text, with no
  // splitting or expansion on the way.
  std::string const out =
      Output({"args", "two words", "", "a\"quote", "back\\slash", "\\\"", "$HOME|x;y*?&>z", " ", "\t", "end\\"});
  EXPECT_EQ(out, "<two words>\n<>\n<a\"quote>\n<back\\slash>\n<\\\">\n<$HOME|x;y*?&>z>\n< >\n<\t>\n<end\\>\n");
}

TEST_F(SpawnTest, AMapGivesExactlyItsEntriesInKeyOrder) {
  cow_Map<cow_String, cow_String> environment;
  // Inserted out of order on purpose: the output has to follow the keys and not the insertions.
  // The exact comparison below also shows that nothing of the caller's environment is mixed in.
  environment.Insert(cow_String("ZED"), cow_String("last"));
  environment.Insert(cow_String("ALPHA"), cow_String("x=y"));
  environment.Insert(cow_String("MIDDLE"), cow_String("with blank"));
  environment.Insert(cow_String("EMPTY"), cow_String(""));
  std::string const out = File("env");
  uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(out.c_str()));
  TestSpawn child;
  child.spawn(cow_String("/usr/bin/env"), utl_FilePath(), {}, redirection, environment, 1);
  ASSERT_EQ(child.Reap(0), 0);
  EXPECT_EQ(Read(out), "ALPHA=x=y\nEMPTY=\nMIDDLE=with blank\nZED=last\n");
}

TEST_F(SpawnTest, AnEmptyMapGivesTheCallersEnvironment) {
  std::string expected;
  // Built in the order of environ, so the test compares the order of the entries as well as their
  // text.
  for (char** e = environ; *e != nullptr; ++e) expected += std::string(*e) + "\n";
  EXPECT_EQ(Output({"env"}), expected);
}

// A copy would share the child's pidfd with the original.
TEST(SpawnObject, CannotBeCopied) {
  EXPECT_FALSE(std::is_copy_constructible_v<uti_Spawn>);
  EXPECT_FALSE(std::is_copy_assignable_v<uti_Spawn>);
}

TEST_F(SpawnTest, ReapAnswersTheExitCodeAndKeepsIt) {
  for (char const* code : {"0", "3", "255"}) {
    TestSpawn child;
    child.Child({"exit", code});
    EXPECT_EQ(child.Reap(0), std::atoi(code)) << code;
    EXPECT_FALSE(child.IsRunning());
    // The system hands out an exit status only once, so these repeated calls can only answer from
    // what the object kept.
    EXPECT_EQ(child.Reap(0), std::atoi(code));
    EXPECT_EQ(child.Reap(-1), std::atoi(code));
  }
}

TEST_F(SpawnTest, ABareNameIsFoundOnPath) {
  TestSpawn child;
  uti_Redirection none;
  child.spawn(cow_String("true"), utl_FilePath(), {}, none, {}, 1);
  EXPECT_EQ(child.Reap(0), 0);
}

TEST_F(SpawnTest, TimedReapsOfARunningChildLeaveItRunningUntilKilled) {
  TestSpawn child;
  child.Child({"sleep"});
  EXPECT_EQ(child.Reap(-1), -1);
  EXPECT_EQ(child.Reap(1), -1);
  EXPECT_TRUE(child.IsRunning());
  EXPECT_EQ(child.Kill(), 0);
  EXPECT_EQ(child.Reap(0), -1);
  EXPECT_FALSE(child.IsRunning());
  EXPECT_EQ(child.Kill(), -1);  // nothing held any more
}

TEST_F(SpawnTest, DetachLetsTheChildGoWithCode86) {
  TestSpawn child;
  child.Child({"sleep"});
  // Detach gives up the result but does not end the process: the child goes on sleeping, and Reap
  // answers 86 at once without waiting for it.
  child.Detach();
  EXPECT_FALSE(child.IsRunning());
  EXPECT_EQ(child.Reap(0), 86);
  // Still running, and still reachable through the handle kept.
  EXPECT_EQ(child.Interrupt(), 0);
}

// A child whose input ends only once the calling thread is seen waiting in
// poll: waitForAny has to wait for it.
class EndingSoon {
 public:
  explicit EndingSoon(TestSpawn& child) {
    uti_Redirection redirection;
    // The parent's write end of the child's input. While it is open, cat keeps running; closing it
    // is what ends the child.
    int const input = redirection.PipeStdin();
    child.Child({"cat"}, redirection);
    // The capture calls gettid on the constructing thread, so the thread watched is the one that
    // will call waitForAny. Called inside the body, it would give the closer's own id.
    m_Closer = std::thread([this, input, caller = ::gettid()] {
      m_SeenWaiting = SeenBlockedInPoll(caller, std::chrono::seconds(30));
      ::close(input);
    });
  }
  // Whether the caller was seen waiting before the input ended.
  bool SeenWaiting() {
    // Joining first makes the plain bool readable without a race, as the closer thread writes it.
    if (m_Closer.joinable()) m_Closer.join();
    return m_SeenWaiting;
  }
  ~EndingSoon() {
    // Destroying a std::thread that is still joinable terminates the program. The thread also uses
    // this object through its captured pointer, so it must be done before the members go.
    if (m_Closer.joinable()) m_Closer.join();
  }
  EndingSoon(EndingSoon const&) = delete;
  EndingSoon& operator=(EndingSoon const&) = delete;

 private:
  bool m_SeenWaiting = false;
  std::thread m_Closer;
};

TEST_F(SpawnTest, DetachAfterAnEndFoundByWaitForAnyCollectsTheChild) {
  TestSpawn child;
  EndingSoon ending(child);
  uti_Spawn* children[] = {&child};
  EXPECT_EQ(uti_Spawn::waitForAny(children, 1), &child);
  EXPECT_TRUE(ending.SeenWaiting());
  // The child has ended, but waitForAny did not collect it. Detach has to do so here, which is why
  // Kill finds nothing below, unlike after detaching a child that still runs.
  child.Detach();
  EXPECT_EQ(child.Reap(0), 86);
  EXPECT_EQ(child.Kill(), -1);  // collected: nothing held
}

TEST_F(SpawnTest, WaitForAnyAnswersAnEndedChildFirst) {
  TestSpawn sleeper, ended;
  sleeper.Child({"sleep"});
  ended.Child({"exit", "7"});
  // Collected before the wait and placed second in the array, behind a child still running:
  // neither its position nor the earlier Reap may hide it.
  ASSERT_EQ(ended.Reap(0), 7);
  uti_Spawn* children[] = {&sleeper, &ended};
  EXPECT_EQ(uti_Spawn::waitForAny(children, 2), &ended);
  // With no children to wait for, the answer is a null pointer at once and not an endless wait.
  EXPECT_EQ(uti_Spawn::waitForAny(children, 0), nullptr);
  EXPECT_EQ(uti_Spawn::waitForAny(children, -1), nullptr);
  sleeper.Kill();
  EXPECT_EQ(sleeper.Reap(0), -1);
}

TEST_F(SpawnTest, WaitForAnyWaitsForTheFirstToEndAndLeavesItsCollection) {
  TestSpawn sleeper, reader;
  sleeper.Child({"sleep"});
  EndingSoon ending(reader);
  uti_Spawn* children[] = {&sleeper, &reader};
  EXPECT_EQ(uti_Spawn::waitForAny(children, 2), &reader);
  EXPECT_TRUE(ending.SeenWaiting());
  // A mere poll gets the exit code, since the child has ended and waitForAny left the collecting
  // to its owner.
  EXPECT_EQ(reader.Reap(-1), 0);
  EXPECT_FALSE(reader.IsRunning());
  EXPECT_TRUE(sleeper.IsRunning());
  sleeper.Kill();
  sleeper.Reap(0);
}

TEST_F(SpawnTest, WaitForAllCountsTheChildrenStillRunning) {
  TestSpawn sleeper, first, second;
  sleeper.Child({"sleep"});
  first.Child({"exit", "1"});
  second.Child({"exit", "2"});
  uti_Spawn* children[] = {&first, &second, &sleeper};
  EXPECT_EQ(uti_Spawn::waitForAll(children, 0, 5), 0);
  // Count 2 covers only the first two entries; the sleeper, at index 2, is left out, so the result
  // reaches 0 without it.
  EXPECT_EQ(uti_Spawn::waitForAll(children, 2, 30), 0);
  EXPECT_EQ(first.Reap(-1), 1);
  EXPECT_EQ(second.Reap(-1), 2);
  // Seconds 0 only polls.
  EXPECT_EQ(uti_Spawn::waitForAll(children, 3, 0), 1);
  sleeper.Kill();
  EXPECT_EQ(uti_Spawn::waitForAll(children, 3, 30), 0);
}

TEST_F(SpawnTest, AMissingProgramClosesEveryTargetAndResetsTheDescriptors) {
  // An absolute path, a bare name looked up on PATH and an empty name must all fail in the same
  // way.
  for (char const* program : {"/no/such/program", "no-such-program-on-path", ""}) {
    uti_Redirection redirection(cow_String("<"), uti_Redirection::Handle("/dev/null"), cow_String(">"),
                                uti_Redirection::Handle(File("out").c_str()), cow_String("2>"),
                                uti_Redirection::Handle(File("err").c_str()));
    TestSpawn child;
    int error = 0;
    std::string function;
    try {
      child.spawn(cow_String(program), utl_FilePath(), {}, redirection, {}, 1);
    } catch (uti_IOErrorException const& e) {
      function = e.GetFunction().c_str();
      error = e.GetErrorNo();
    }
    EXPECT_EQ(function, "CreateProcess") << program;
    EXPECT_EQ(error, ENOENT) << program;
    // Each of the three streams had a target, and each must be reset to -1, which marks that no
    // descriptor is held.
    for (int stream = 0; stream < 3; ++stream) EXPECT_EQ(redirection.GetRedirector(stream).m_Handle.m_Descriptor, -1);
    // Counted while the redirection still exists, so the targets were closed by the failed spawn
    // and not by a destructor.
    EXPECT_EQ(OpenDescriptors(), m_OpenDescriptors) << program;
    EXPECT_FALSE(child.IsRunning());
    EXPECT_EQ(child.Reap(0), -1);
  }
}

TEST_F(SpawnTest, ADescriptorTargetIsConsumed) {
  std::string const path = File("out");
  // Close-on-exec keeps this descriptor itself out of the child, which gets the file as its
  // standard output only.
  int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 3);
  uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(fd));
  TestSpawn child;
  child.Child({"args", "via descriptor"}, redirection);
  // The spawn has closed the descriptor and reset it to -1. The test must not close fd again,
  // because the number may belong to another file by then.
  EXPECT_EQ(redirection.GetRedirector(1).m_Handle.m_Descriptor, -1);
  EXPECT_EQ(child.Reap(0), 0);
  EXPECT_EQ(Read(path), "<via descriptor>\n");
}

// Each symbol leaves the file that /bin/sh leaves for its counterpart.
TEST_F(SpawnTest, OutputSymbolsLeaveTheFilesTheShellLeaves) {
  struct Case {
    char const* symbol;
    char const* shell;
  } const cases[] = {{">", "> F 2>/dev/null"}, {">>", ">> F 2>/dev/null"}, {">&", "> F 2>&1"}, {">>&", ">> F 2>&1"}};
  for (Case const& c : cases) {
    std::string const ours = File("ours");
    std::string const theirs = File("theirs");
    // Both files start with the same text, so truncating and appending give different results.
    Write(ours, "before\n");
    Write(theirs, "before\n");
    uti_Redirection redirection(cow_String(c.symbol), uti_Redirection::Handle(ours.c_str()));
    // The two symbols with '&' set stream 2 along with stream 1. For the other two it is still
    // undefined and goes to the null device, as in the shell text they are compared with.
    if (redirection.GetRedirector(2).isUndefined())
      redirection.Redirect(cow_String("2>"), uti_Redirection::Handle("/dev/null"));
    TestSpawn child;
    child.Child({"streams"}, redirection);
    ASSERT_EQ(child.Reap(0), 0);
    std::string shell = c.shell;
    // The first F in the text is the placeholder for the file: "> F 2>&1" becomes "> <path of
    // theirs> 2>&1".
    shell.replace(shell.find('F'), 1, theirs);
    std::string const command = std::string(PLINTOR_TEST_CHILD) + " streams " + shell;
    ASSERT_TRUE(plintor_CommandOutput(command).has_value()) << command;
    EXPECT_EQ(Read(ours), Read(theirs)) << c.symbol;
  }
}

TEST_F(SpawnTest, AStreamReferringToOneNotChosenYetGetsTheNullDevice) {
  // Output names descriptor 2, which is chosen after it: the null device.
  uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(2), cow_String("2>"),
                              uti_Redirection::Handle(File("err").c_str()));
  TestSpawn child;
  child.Child({"streams"}, redirection);
  ASSERT_EQ(child.Reap(0), 0);
  // Had output been joined to the error file after all, its text would show up here too.
  EXPECT_EQ(Read(File("err")), "err\n");
}

// Input naming descriptor 1, chosen after it, reads the null device: end of
// input at once, not a read error (cat answers 1 on one).
TEST_F(SpawnTest, InputReferringToOneNotChosenYetReadsTheEndAtOnce) {
  // Output and errors share one file, so a read error reported by cat would make it non-empty.
  std::string const out = File("out");
  uti_Redirection redirection(cow_String("<"), uti_Redirection::Handle(1), cow_String(">"),
                              uti_Redirection::Handle(out.c_str()), cow_String("2>"),
                              uti_Redirection::Handle(out.c_str()));
  TestSpawn child;
  child.spawn(cow_String("/bin/cat"), utl_FilePath(), {}, redirection, {}, 1);
  EXPECT_EQ(child.Reap(0), 0);
  EXPECT_EQ(Read(out), "");
}

TEST_F(SpawnTest, TheChildHoldsOnlyItsStandardStreams) {
  // Opened without close-on-exec on purpose: it would pass into the child if the spawn did not
  // keep it out.
  int const inheritable = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(inheritable, 3);
  std::string const out = Output({"fds"});
  ::close(inheritable);
  EXPECT_EQ(out, "0\n1\n2\n");
}

TEST_F(SpawnTest, ANegativeModeStartsANewSession) {
  for (int mode : {1, -1}) {
    std::string const out = File("stat");
    uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(out.c_str()));
    TestSpawn child;
    // Fields 1 and 6 of /proc/self/stat: the process and its session.
    child.spawn(
        cow_String("/bin/sh"), utl_FilePath(),
        TestSpawn::Arguments({"-c", "read -r pid comm state ppid pgrp sid rest < /proc/self/stat; echo $pid $sid"}),
        redirection, {}, mode);
    ASSERT_EQ(child.Reap(0), 0);
    std::string const text = Read(out);
    std::size_t const blank = text.find(' ');
    ASSERT_NE(blank, std::string::npos) << text;
    // A process leads its session when both numbers are equal. For "41 41\n" the part before the
    // blank plus a newline is "41\n", the same as the part after it; for "41 30\n" they differ.
    bool const leads = text.substr(0, blank) + "\n" == text.substr(blank + 1);
    EXPECT_EQ(leads, mode < 0) << text;
  }
}

}  // namespace

namespace {

// The state letter of /proc/<pid>/stat, or 0 once the process is gone.
char ProcessState(std::string const& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself contain blanks or ')', so the last ')'
  // is the one to look for. In "12 (sh) S 1" it is at index 6 and the state letter two further on,
  // at index 8. A process that is gone has no file, which gives an empty text and the answer 0.
  std::size_t const paren = text.rfind(')');
  return paren == std::string::npos || paren + 2 >= text.size() ? 0 : text[paren + 2];
}

// SIGCHLD ignored for one scope.
class IgnoredSigchld {
 public:
  IgnoredSigchld() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Remembers whether the call worked, so that the destructor puts back m_Previous only if it
    // was really filled.
    m_Set = ::sigaction(SIGCHLD, &ignore, &m_Previous) == 0;
  }
  ~IgnoredSigchld() {
    if (m_Set) ::sigaction(SIGCHLD, &m_Previous, nullptr);
  }
  IgnoredSigchld(IgnoredSigchld const&) = delete;
  IgnoredSigchld& operator=(IgnoredSigchld const&) = delete;
  bool m_Set;

 private:
  struct sigaction m_Previous {};
};

// The system collects the children of a host that ignores SIGCHLD.
TEST_F(SpawnTest, IgnoringSigchldLeavesNoExitCodeToRead) {
  // Declared before the child and so destroyed after it: the signal stays ignored for the child's
  // whole life.
  IgnoredSigchld const ignored;
  ASSERT_TRUE(ignored.m_Set);
  TestSpawn child;
  child.Child({"sleep"});
  ASSERT_EQ(child.Kill(), 0);
  // Stays 0 if Reap does not throw, and the comparison with ECHILD then fails.
  int error = 0;
  try {
    child.Reap(0);
  } catch (uti_IOErrorException const& e) {
    EXPECT_STREQ(e.GetFunction().c_str(), "GetExitCodeProcess");
    error = e.GetErrorNo();
  }
  // With SIGCHLD ignored the system discards the exit status, so a wait finds no such child.
  EXPECT_EQ(error, ECHILD);
}

TEST_F(SpawnTest, AChildNeverCollectedIsCollectedOnceTheObjectIsGone) {
  std::string const out = File("pid");
  {
    uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(out.c_str()));
    TestSpawn child;
    child.spawn(cow_String("/bin/sh"), utl_FilePath(), TestSpawn::Arguments({"-c", "echo $$"}), redirection, {}, 1);
    // Waits up to about 5 seconds (500 times 10 ms) for the shell to write its process id. The
    // object then goes out of scope without any Reap, which is the case under test.
    for (int tries = 0; tries < 500 && Read(out).empty(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string pid = Read(out);
  ASSERT_FALSE(pid.empty());
  // Removes the newline that echo wrote; with it the /proc path would not exist.
  pid.pop_back();
  char state = ProcessState(pid);
  // An ended child that nobody collected still has an entry in /proc, so only state 0 shows that
  // it was collected.
  for (int tries = 0; tries < 500 && state != 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    TestSpawn later;  // a later start collects what has ended
    later.Child({"exit", "0"});
    later.Reap(0);
    state = ProcessState(pid);
  }
  EXPECT_EQ(state, 0) << "left as " << state;
}

}  // namespace

#ifdef PLINTOR_TEST_HOOKS
#include "allocation_failure.h"

namespace {

TEST_F(SpawnTest, AFailedAllocationLeavesNoDescriptorOpenAndNoChildRunning) {
  std::string const out = File("out");
  int const before = OpenDescriptors();
  AllocationFailureWalk const walk = FailEachAllocation(
      [&] {
        // Everything is built inside the body, so a run shares no objects with the one before it.
        // The single entry makes the child's output exact, where an empty map would pass on the
        // caller's environment.
        cow_Map<cow_String, cow_String> environment;
        environment.Insert(cow_String("ONLY"), cow_String("this"));
        uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(out.c_str()));
        TestSpawn child;
        child.Child({"env"}, redirection, environment);
        EXPECT_EQ(child.Reap(0), 0);
      },
      [&] { EXPECT_EQ(OpenDescriptors(), before); });
  // Without a single failure the walk would have tested nothing.
  EXPECT_GT(walk.failures, 0);
  EXPECT_EQ(Read(out), "ONLY=this\n");
}

}  // namespace
#endif
