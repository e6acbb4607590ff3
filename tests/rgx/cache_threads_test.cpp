#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "cache_test_support.h"

namespace {

constexpr int kPatterns = 250;
constexpr int kThreads = 8;

// Matches cases 0..249 twice and records the fill after each match: the cache
// fills, evicts twice on the first round and refills on the second.
std::vector<double> fillTrace() {
  std::vector<double> trace;
  rgx_ReCompileCache& cache = threadCache();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kPatterns; ++i) {
      expectMatches(matchCase(i));
      trace.push_back(cache.FillRatio());
    }
  }
  return trace;
}

TEST(CacheThreadsTest, ThreadsFillEvictAndRefillTheirOwnCaches) {
  std::vector<double> expected;
  onFreshThread([&] { expected = fillTrace(); });
  ASSERT_EQ(expected.size(), static_cast<size_t>(2 * kPatterns));
  // The first round adds a pattern per match, and every 50 after the 100th
  // the cache drops back to 51 entries.
  for (int i = 0; i < kPatterns; ++i) {
    int const entries = i < 100 ? i + 1 : 51 + (i - 100) % 50;
    EXPECT_DOUBLE_EQ(expected[i], entries / 100.0) << i;
  }
  // The second round finds some patterns and evicts again for the others.
  int drops = 0;
  for (int i = kPatterns; i < 2 * kPatterns; ++i) drops += expected[i] < expected[i - 1];
  EXPECT_GT(drops, 0);
  int const live = CacheView::Live();

  std::vector<std::vector<double>> traces(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      traces[t] = fillTrace();
      EXPECT_EQ(finishThread(), 1);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(traces[t], expected) << "thread " << t;
  EXPECT_EQ(CacheView::Live(), live);
}

}  // namespace
