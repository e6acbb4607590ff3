/*
 * Checks when a thread's compile cache is made, kept and dropped. The calling thread's cache goes
 * with the last rgx_finalize and comes back with the first rgx_initialize, while another thread
 * gets its own when it first matches. The count of live caches spans threads, so the tests compare
 * it with a value read at their start. A test that takes the library down has to bring it up again
 * before it ends.
 */
#include <gtest/gtest.h>

#include "cache_test_support.h"
#include "rgx/rgx_initialize.h"
#include "thr/thr_ThrSingletonRegistry.h"

namespace {

TEST(RgxStartupTest, ExtraPairWhileUpMovesNothing) {
  ASSERT_TRUE(CacheView::Exists());  // the library start-up made this thread's
  rgx_ReCompileCache* const cache = &threadCache();
  expectMatches(matchCase(3));
  double const fill = cache->FillRatio();
  int const live = CacheView::Live();
  int counter = 0;
  rgx_initialize(counter);
  EXPECT_EQ(counter, 0);
  rgx_finalize(counter);
  EXPECT_EQ(counter, 0);
  // Address, fill and live count together rule out a cache that was dropped and made anew.
  EXPECT_EQ(&threadCache(), cache);
  EXPECT_DOUBLE_EQ(cache->FillRatio(), fill);
  EXPECT_EQ(CacheView::Live(), live);
}

TEST(RgxStartupTest, LastFinaliseDropsTheCallersCacheAndFirstInitialiseMakesIt) {
  ASSERT_TRUE(CacheView::Exists());
  expectMatches(matchCase(4));
  int const live = CacheView::Live();
  // The library holds one use; take it away and give it back.
  int counter = 0;
  // The counter moves only when the library really goes down or comes up: -1 here and back to 0
  // below, whereas the nested pair above leaves it at 0.
  rgx_finalize(counter);
  EXPECT_EQ(counter, -1);
  EXPECT_FALSE(CacheView::Exists());
  EXPECT_EQ(CacheView::Live(), live - 1);
  // Caches of other threads may still be live, so the slot is checked only if this was the last
  // one.
  if (live == 1) {
    EXPECT_EQ(CacheView::Slot(), -1);
  }
  rgx_initialize(counter);
  EXPECT_EQ(counter, 0);
  ASSERT_TRUE(CacheView::Exists());
  EXPECT_EQ(CacheView::Live(), live);
  EXPECT_EQ(threadCache().FillRatio(), 0.0);
  expectMatches(matchCase(4));
}

TEST(RgxStartupTest, InitialiseWhileUpMakesNoCacheForAnotherThread) {
  onFreshThread([] {
    int counter = 0;
    rgx_initialize(counter);
    EXPECT_FALSE(CacheView::Exists());
    rgx_finalize(counter);
    EXPECT_EQ(counter, 0);
  });
}

TEST(RgxStartupTest, ThreadFinaliserReportsWhetherTheThreadHadACache) {
  int const live = CacheView::Live();
  onFreshThread([live] {
    EXPECT_EQ(thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize(), 0);
    expectMatches(matchCase(5));
    EXPECT_EQ(CacheView::Live(), live + 1);
    EXPECT_EQ(thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize(), 1);
    EXPECT_FALSE(CacheView::Exists());
    EXPECT_EQ(CacheView::Live(), live);
    EXPECT_EQ(thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize(), 0);
    // Matching again makes a new, empty cache.
    expectMatches(matchCase(5));
    EXPECT_DOUBLE_EQ(threadCache().FillRatio(), 0.01);
  });
  // The thread ended with its second cache still in place, so this also requires that cache to be
  // gone once onFreshThread returns.
  EXPECT_EQ(CacheView::Live(), live);
}

TEST(RgxStartupTest, FinalizeThreadLeavesTheCacheAlone) {
  onFreshThread([] {
    expectMatches(matchCase(6));
    FinalizeThisThread();
    EXPECT_TRUE(CacheView::Exists());
    EXPECT_DOUBLE_EQ(threadCache().FillRatio(), 0.01);
    // A result of 1 confirms that the cache was still there to drop.
    EXPECT_EQ(thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize(), 1);
  });
}

}  // namespace
