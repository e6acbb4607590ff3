/*
 * Starts many children from several threads at the same moment and checks that each reader gets
 * the complete output, its end and exit code 0. The threads meet at a spinning counter, spawn, and
 * let ReadAll fill one Seen slot each, which the test compares after all have been joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fresh_thread.h"
#include "spawn_pipe_support.h"
#include "uti/uti_SpawnSinkWithSource.h"
#include "uti/uti_SpawnSource.h"

namespace {

using namespace std::chrono_literals;

constexpr int k_Threads = 8;
constexpr int k_Lines = 2000;

struct Seen {
  int lines = 0;
  std::string last;
  // Neither an exit code nor the -1 Reap can give, so a slot never filled is noticed.
  int exitCode = -2;
};

template <class Source>
void ReadAll(Source& source, Seen& seen) {
  char buffer[64];
  while (int const n = source.GetLine(buffer, sizeof buffer)) {
    ++seen.lines;
    seen.last.assign(buffer, static_cast<size_t>(n));
  }
  seen.exitCode = source.Reap(0);
}

using SpawnPipeThreads = SpawnPipeTest;

// Each thread spawns at once with the others; a descriptor of one child's
// pipe inherited by another would keep that pipe open past its child's end.
TEST_F(SpawnPipeThreads, EightThreadsSpawningAtOnceAllSeeTheEndOfTheirOutput) {
  // Shared and captured by value, because FinishesWithin may leave a hanging body running after
  // the test has returned.
  auto const seen = std::make_shared<std::vector<Seen>>(k_Threads);
  EXPECT_TRUE(FinishesWithin(120s, [seen] {
    std::atomic<int> waiting{k_Threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < k_Threads; ++t) {
      threads.emplace_back([&, t] {
        // The last thread to count down releases all the others.
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        cow_String const command = ChildCommand("lines " + std::to_string(k_Lines));
        // Even threads use one class and odd threads the other, four each.
        if (t % 2 == 0) {
          uti_SpawnSource source(command, CallersEnvironment());
          ReadAll(source, (*seen)[t]);
        } else {
          uti_SpawnSinkWithSource source(command, CallersEnvironment());
          ReadAll(source, (*seen)[t]);
        }
        // Comes after the source is destroyed at the end of its block.
        FinalizeThisThread();
      });
    }
    for (std::thread& thread : threads) thread.join();
  }));
  for (int t = 0; t < k_Threads; ++t) {
    Seen const& s = (*seen)[t];
    EXPECT_EQ(s.lines, k_Lines) << "thread " << t;
    EXPECT_EQ(s.last, "line " + std::to_string(k_Lines) + "\n") << "thread " << t;
    EXPECT_EQ(s.exitCode, 0) << "thread " << t;
  }
}

}  // namespace
