/*
 * Drives real child processes through the four spawn classes that own pipe ends and checks what
 * the caller gets: lines, exit codes, and whether Reap, Detach and destruction return or block.
 * Most tests start the test child in some mode with ChildCommand, drain it with ReadLines and then
 * call Reap for the exit code. Calls that could hang run inside FinishesWithin, which turns a hang
 * into a failed expectation. The fixtures are all aliases of SpawnPipeTest, so a descriptor left
 * open fails a test as well.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "spawn_pipe_support.h"
#include "uti/uti_SpawnParser.h"
#include "uti/uti_SpawnSink.h"
#include "uti/uti_SpawnSinkWithSource.h"
#include "uti/uti_SpawnSource.h"
#include "uti/uti_SpawnSourceWithSink.h"

namespace {

using namespace std::chrono_literals;

// Every line GetLine gives until it returns 0, which must leave the buffer
// empty.
template <class Source>
std::vector<std::string> ReadLines(Source& source, int size = 64) {
  std::vector<std::string> lines;
  // Filled with '?' so that the check for an empty buffer at the end cannot pass on zeros that
  // GetLine never wrote.
  std::vector<char> buffer(static_cast<size_t>(size), '?');
  for (;;) {
    int const n = source.GetLine(buffer.data(), size);
    if (n == 0) {
      EXPECT_EQ(buffer[0], '\0');
      return lines;
    }
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer.data())));
    lines.emplace_back(buffer.data(), static_cast<size_t>(n));
  }
}

// A source whose child copies the given descriptor (the read end of a pipe
// the test holds, taken over by the spawn) to its output.
class SourceFromPipe : public uti_SpawnSource {
 public:
  explicit SourceFromPipe(int input) {
    Parser parsed(ChildCommand("cat"));
    // Input must be redirected before spawnSource starts the child. The test keeps the write end
    // of the pipe and so decides when cat sees the end of its input and exits.
    parsed.m_Redirection.Redirect("<", uti_Redirection::Handle(input));
    spawnSource(parsed.m_Command, parsed.m_Directory, parsed.m_Arguments, parsed.m_Redirection,
                parsed.m_Environment);
  }
};

using SpawnSourceLines = SpawnPipeTest;

TEST_F(SpawnSourceLines, ThreeLinesThenTheEndThenReapClosesTheSource) {
  uti_SpawnSource source(ChildCommand("lines 3"), CallersEnvironment());
  EXPECT_EQ(ReadLines(source), (std::vector<std::string>{"line 1\n", "line 2\n", "line 3\n"}));
  EXPECT_EQ(source.Reap(0), 0);
  EXPECT_FALSE(source.IsRunning());
  // Old text in the buffer shows that GetLine on a closed source still writes the terminator and
  // does not just return 0.
  char buffer[16] = "stale";
  EXPECT_EQ(source.GetLine(buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(source.Reap(0), 0);
}

TEST_F(SpawnSourceLines, BothSourceClassesReadTheChildsOutputAndItsExitCode) {
  {
    uti_SpawnSinkWithSource both(ChildCommand("lines 2"), CallersEnvironment());
    EXPECT_EQ(ReadLines(both), (std::vector<std::string>{"line 1\n", "line 2\n"}));
    EXPECT_EQ(both.Reap(0), 0);
  }
  for (char const* code : {"0", "3", "255"}) {
    uti_SpawnSourceWithSink source(ChildCommand(std::string("exit ") + code), CallersEnvironment());
    EXPECT_TRUE(ReadLines(source).empty());
    EXPECT_EQ(source.Reap(0), std::atoi(code));
  }
}

// The child holds its three streams only: it has no copy of the parent's
// ends, which would keep its own input open.
TEST_F(SpawnSourceLines, TheChildHoldsNoEndOfTheParent) {
  uti_SpawnSourceWithSink source(ChildCommand("fds"), CallersEnvironment());
  EXPECT_EQ(ReadLines(source), (std::vector<std::string>{"0\n", "1\n", "2\n"}));
  EXPECT_EQ(source.Reap(0), 0);
}

TEST_F(SpawnSourceLines, ALineLongerThanTheBufferComesInPieces) {
  struct Case {
    int size;
    std::vector<std::string> lines;
  } const cases[] = {
      {2, {"l", "i", "n", "e", " ", "1", "\n"}},
      {4, {"lin", "e 1", "\n"}},
      {7, {"line 1", "\n"}},
      {8, {"line 1\n"}},
  };
  for (Case const& c : cases) {
    uti_SpawnSource source(ChildCommand("lines 1"), CallersEnvironment());
    EXPECT_EQ(ReadLines(source, c.size), c.lines) << "size " << c.size;
  }
}

TEST_F(SpawnSourceLines, ASizeBelowTwoReadsNothing) {
  uti_SpawnSource source(ChildCommand("lines 1"), CallersEnvironment());
  char buffer[4] = "abc";
  EXPECT_EQ(source.GetLine(buffer, 1), 0);
  // Size 1 has room for the terminator alone, so only the first byte changes. The explicit length
  // 3 is needed because the expected text starts with a NUL. Sizes of 0 and below must not touch
  // the buffer at all.
  EXPECT_EQ(std::string(buffer, 3), std::string("\0bc", 3));
  for (int size : {0, -1, -100}) {
    std::strcpy(buffer, "abc");
    EXPECT_EQ(source.GetLine(buffer, size), 0) << size;
    EXPECT_STREQ(buffer, "abc") << size;
  }
  EXPECT_EQ(source.GetLine(nullptr, 64), 0);
  // The refused calls consumed nothing: the whole line is still there to read.
  EXPECT_EQ(ReadLines(source), std::vector<std::string>{"line 1\n"});
}

TEST_F(SpawnSourceLines, ObjectsNeverStartedAnswerAtOnce) {
  uti_SpawnSource source;
  char buffer[8] = "x";
  EXPECT_EQ(source.GetLine(buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(source.Reap(0), -1);
  source.Detach();
  EXPECT_FALSE(source.IsRunning());
  uti_SpawnSink sink;
  EXPECT_EQ(sink.Reap(0), -1);
  uti_SpawnSinkWithSource both;
  EXPECT_EQ(both.Reap(0), -1);
  EXPECT_EQ(both.GetLine(buffer, sizeof buffer), 0);
  uti_SpawnSourceWithSink other;
  EXPECT_EQ(other.Reap(-1), -1);
}

using SpawnPipeReap = SpawnPipeTest;

// The sink is closed before the wait, so a child that copies its input
// until the end of it ends.
TEST_F(SpawnPipeReap, AReapWithoutLimitEndsACopyingChild) {
  EXPECT_TRUE(FinishesWithin(60s, [] {
    uti_SpawnSinkWithSource both(ChildCommand("cat"), CallersEnvironment());
    EXPECT_EQ(both.Reap(0), 0);
    uti_SpawnSink sink(ChildCommand("cat"), CallersEnvironment());
    EXPECT_EQ(sink.Reap(0), 0);
  }));
}

TEST_F(SpawnPipeReap, APollOfASourceWithSinkClosesTheSinkAndReturnsAtOnce) {
  EXPECT_TRUE(FinishesWithin(60s, [] {
    uti_SpawnSourceWithSink source(ChildCommand("cat"), CallersEnvironment());
    // Here -1 means that the child has not ended yet. The poll closes the sink all the same;
    // otherwise cat would go on waiting for input and ReadLines below would block.
    EXPECT_EQ(source.Reap(-1), -1);
    // The child saw the end of its input: it ends by itself.
    EXPECT_TRUE(ReadLines(source).empty());
    EXPECT_EQ(source.Reap(0), 0);
  }));
}

TEST_F(SpawnPipeReap, ATimedReapLeavesTheOutputToGetLine) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  {
    SourceFromPipe source(input[0]);
    // The five bytes pass through cat into the output pipe and stay unread there while the two
    // reaps below give up. Neither may discard them.
    ASSERT_EQ(write(input[1], "kept\n", 5), 5);
    EXPECT_EQ(source.Reap(1), -1);
    EXPECT_EQ(source.Reap(-1), -1);
    char buffer[16];
    EXPECT_EQ(source.GetLine(buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "kept\n");
    // cat ends only when this last write end is closed, so this must come before Reap(0), which
    // waits without limit. The read end is not closed here because the spawn took it over.
    close(input[1]);
    EXPECT_EQ(source.Reap(0), 0);
  }
}

TEST_F(SpawnPipeReap, AKilledChildReapsAsMinusOneAndItsSourceIsClosedOnDestruction) {
  uti_SpawnSource source(ChildCommand("sleep"), CallersEnvironment());
  EXPECT_EQ(source.Reap(-1), -1);
  EXPECT_TRUE(source.IsRunning());
  EXPECT_EQ(source.Kill(), 0);
  // A killed child has no exit code, so Reap gives -1, the same value as for a child still
  // running. IsRunning tells the two apart.
  EXPECT_EQ(source.Reap(0), -1);
  EXPECT_FALSE(source.IsRunning());
  EXPECT_TRUE(ReadLines(source).empty());
}

// A child blocked on a full pipe ends once the unread output is discarded.
TEST_F(SpawnPipeReap, DestroyingASourceWhoseChildWroteAMebibyteUnreadReturns) {
  // 1048576 bytes are far more than the 65536 a Linux pipe holds by default, so the child blocks
  // in its write until somebody reads or discards the output.
  EXPECT_TRUE(FinishesWithin(60s, [] { uti_SpawnSource source(ChildCommand("bytes 1048576"), CallersEnvironment()); }));
  EXPECT_TRUE(FinishesWithin(60s, [] {
    uti_SpawnSinkWithSource both(ChildCommand("bytes 1048576"), CallersEnvironment());
    char buffer[64];
    // 63 is the buffer size less the terminator: no newline comes earlier. The rest stays unread,
    // for Reap to get rid of.
    EXPECT_EQ(both.GetLine(buffer, sizeof buffer), 63);
    EXPECT_EQ(both.Reap(0), 0);
  }));
  EXPECT_TRUE(FinishesWithin(60s, [] {
    uti_SpawnSourceWithSink source(ChildCommand("bytes 1048576"), CallersEnvironment());
    EXPECT_EQ(source.Reap(0), 0);
  }));
}

TEST_F(SpawnPipeReap, DestroyingASourceWhoseChildNeverEndsBlocks) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  std::atomic<bool> destroyed{false};
  std::atomic<pid_t> destroyer{0};
  auto source = std::make_unique<SourceFromPipe>(input[0]);
  std::thread destroying([&] {
    // The thread id is published before the destructor starts, so that the test's thread can watch
    // this one through /proc.
    destroyer = ::gettid();
    source.reset();
    destroyed = true;
  });
  while (destroyer == 0) std::this_thread::yield();
  // Seeing the thread in poll proves that the destructor has reached its wait. Without this,
  // destroyed could be false merely because the thread had not got that far.
  EXPECT_TRUE(SeenBlockedInPoll(destroyer, 30s));
  EXPECT_FALSE(destroyed);
  // Ends cat and with it the destructor's wait; the join below would otherwise never return.
  close(input[1]);
  destroying.join();
  EXPECT_TRUE(destroyed);
}

using SpawnPipeDetach = SpawnPipeTest;

TEST_F(SpawnPipeDetach, DetachingClosesTheSourceAndGives86) {
  uti_SpawnSource source(ChildCommand("lines 3"), CallersEnvironment());
  source.Detach();
  EXPECT_FALSE(source.IsRunning());
  // 86 stands for a child let go and is not the child's own exit code.
  EXPECT_EQ(source.Reap(0), 86);
  char buffer[16] = "x";
  EXPECT_EQ(source.GetLine(buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
}

// Detaching closes the sink of a running source-with-sink child, so a
// copying child ends; the sink of a detached sink-with-source stays open
// until destruction, and then the child ends too.
TEST_F(SpawnPipeDetach, TheSinkOfADetachedChildIsClosedAtTheLatestOnDestruction) {
  EXPECT_TRUE(FinishesWithin(60s, [] {
    uti_SpawnSourceWithSink source(ChildCommand("cat"), CallersEnvironment());
    source.Detach();
    EXPECT_EQ(source.Reap(0), 86);
    uti_SpawnSinkWithSource both(ChildCommand("cat"), CallersEnvironment());
    both.Detach();
    EXPECT_EQ(both.Reap(0), 86);
    // This sink and the one of the object above are closed when the body ends. A sink left open
    // would keep its cat alive, and the fixture's descriptor count would then not settle.
    uti_SpawnSink sink(ChildCommand("cat"), CallersEnvironment());
    sink.Detach();
  }));
}

}  // namespace
