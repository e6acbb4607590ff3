/*
 * Checks the per-thread cache of compiled patterns: when it grows, which entries it gives up and
 * what a failed compile does to it. Patterns go in through rgx_match or directly through Get, and
 * the tests watch the fill ratio and compare the addresses of compiled code. Most of the work runs
 * on fresh threads, because a new thread starts without a cache and so its counts begin at zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"
#include "nex/nex_TextException.h"

namespace {

constexpr int kCapacity = 100;

double ratio(int entries) { return static_cast<double>(entries) / kCapacity; }

// Case i / 2 went in during this round or an earlier one, so matching it must leave the ratio
// alone. Pattern 101 finds the cache full: 50 entries go, one comes in, and the ratio is 0.51.
TEST(CompileCacheTest, FillRisesPerDistinctPatternAndHalvesWhenFull) {
  onFreshThread([] {
    rgx_ReCompileCache& cache = threadCache();
    EXPECT_EQ(cache.FillRatio(), 0.0);
    EXPECT_FALSE(cache.IsFull());
    for (int i = 0; i < kCapacity; ++i) {
      expectMatches(matchCase(i));
      EXPECT_DOUBLE_EQ(cache.FillRatio(), ratio(i + 1)) << i;
      // A pattern already held is not compiled again.
      expectMatches(matchCase(i / 2));
      EXPECT_DOUBLE_EQ(cache.FillRatio(), ratio(i + 1)) << i;
      EXPECT_EQ(cache.IsFull(), i + 1 == kCapacity) << i;
    }
    EXPECT_DOUBLE_EQ(cache.FillRatio(), 1.0);
    expectMatches(matchCase(kCapacity));
    EXPECT_DOUBLE_EQ(cache.FillRatio(), 0.51);
    EXPECT_FALSE(cache.IsFull());
  });
}

TEST(CompileCacheTest, RepeatedGetGivesTheSameCompiledPattern) {
  onFreshThread([] {
    rgx_ReCompileCache& cache = threadCache();
    cow_String const pattern("(a+)(b*)c");
    pcre2_real_code_8* const code = cache.Get(pattern);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(cache.Get(cow_String("(a+)(b*)c")), code);
    // The key is the text up to its first NUL.
    EXPECT_EQ(cache.Get(cow_String("(a+)(b*)c\0zz", 12)), code);
    // Three calls to Get, one entry.
    EXPECT_DOUBLE_EQ(cache.FillRatio(), ratio(1));
  });
}

// The cache does not show its order, so a map with the same keys stands beside it and its iterator
// gives the walk. The values are case numbers, which also index codes.
TEST(CompileCacheTest, EvictsTheFirstHalfOfTheTreesPreOrder) {
  onFreshThread([] {
    rgx_ReCompileCache& cache = threadCache();
    // The same keys inserted in the same order give a tree of the same shape.
    cow_Map<cow_String, int> shape;
    std::vector<pcre2_real_code_8*> codes;
    for (int i = 0; i < kCapacity; ++i) {
      cow_String const pattern(matchCase(i).pattern.c_str());
      codes.push_back(cache.Get(pattern));
      shape.Insert(pattern, i);
    }
    ASSERT_TRUE(cache.IsFull());
    std::vector<int> preOrder;
    cow_ConstMapIterator<cow_String, int> it(shape);
    for (it.First(); !it.IsDone(); it.Next()) preOrder.push_back(it.CurrentValue());
    ASSERT_EQ(preOrder.size(), static_cast<size_t>(kCapacity));
    // The walk is not the insertion order, so age alone would evict others.
    bool const oldestFirst = [&] {
      std::vector<bool> evicted(kCapacity, false);
      for (int k = 0; k < kCapacity / 2; ++k) evicted[preOrder[k]] = true;
      for (int i = 0; i < kCapacity / 2; ++i)
        if (!evicted[i]) return false;
      return true;
    }();
    // If the walk began with the 50 oldest cases, this test could not tell eviction by tree order
    // from eviction by age.
    ASSERT_FALSE(oldestFirst);

    expectMatches(matchCase(kCapacity));
    ASSERT_DOUBLE_EQ(cache.FillRatio(), 0.51);

    // Every kept pattern is still there, the same compiled block; every
    // evicted one but the last is compiled and added again, one entry each.
    int entries = kCapacity / 2 + 1;
    for (int k = 0; k < kCapacity; ++k) {
      // Adding 49 of the 50 evicted patterns takes the cache from 51 to exactly 100. The 50th
      // would evict again and remove patterns that the rest of the loop expects to find.
      if (k == kCapacity / 2 - 1) continue;  // one more would fill the cache again
      int const i = preOrder[k];
      pcre2_real_code_8* const code = cache.Get(cow_String(matchCase(i).pattern.c_str()));
      // The address of a pattern compiled again is not compared, since the new block may or may
      // not land where the old one was.
      if (k < kCapacity / 2) {
        ++entries;
      } else {
        EXPECT_EQ(code, codes[i]) << "kept pattern " << i << " at " << k;
      }
      EXPECT_DOUBLE_EQ(cache.FillRatio(), ratio(entries)) << "pattern " << i << " at " << k;
    }
    EXPECT_TRUE(cache.IsFull());
    // Compiled again, they match as before.
    for (int k = 0; k < kCapacity; ++k) expectMatches(matchCase(preOrder[k]));
  });
}

struct BadPattern {
  char const* pattern;
  // Byte offset that the message must name. A missing bracket shows only at the end of the text: 3
  // for "a(b".
  int offset;
};

// Patterns that do not compile, with the offset where compiling stops.
const BadPattern s_BadPatterns[] = {
    {"a(b", 3},
    {"*a", 0},
    {"ab)", 2},
    {"x[z-a]", 4},
    {"abc\\", 4},
};

std::string errorOf(char const* pattern) {
  try {
    rgx_match(cow_String(pattern), "ab");
  } catch (nex_TextException const& e) {
    return e.GetValue().c_str();
  }
  // Does not begin with the expected prefix, so a pattern that compiles by mistake fails the
  // caller's comparison.
  return "no exception";
}

// Compares with the state found on entry, so it works for an empty, a partly filled and a full
// cache.
void expectRejectedEveryTime(rgx_ReCompileCache& cache) {
  double const before = cache.FillRatio();
  bool const full = cache.IsFull();
  for (BadPattern const& bad : s_BadPatterns) {
    std::string const prefix = "rgx_match: error in regex at offset " + std::to_string(bad.offset) + ": ";
    // Repeated because a failed pattern left in the cache could make a later call behave
    // differently from the first.
    for (int call = 0; call < 3; ++call) {
      std::string const text = errorOf(bad.pattern);
      EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << bad.pattern << ": " << text;
      EXPECT_GT(text.size(), prefix.size()) << bad.pattern << ": the reason is missing";
      EXPECT_DOUBLE_EQ(cache.FillRatio(), before) << bad.pattern;
      EXPECT_EQ(cache.IsFull(), full) << bad.pattern;
    }
    EXPECT_THROW(cache.Get(cow_String(bad.pattern)), nex_TextException);
    EXPECT_DOUBLE_EQ(cache.FillRatio(), before) << bad.pattern;
  }
}

TEST(CompileCacheTest, SyntaxErrorRaisesOnEveryCallAndIsNeverKept) {
  onFreshThread([] {
    rgx_ReCompileCache& cache = threadCache();
    expectRejectedEveryTime(cache);
    EXPECT_EQ(cache.FillRatio(), 0.0);
    expectMatches(matchCase(0));
    expectRejectedEveryTime(cache);
  });
}

// Making room before compiling would cost a full cache half its entries for a pattern that is then
// rejected. The pattern therefore has to compile before anything is evicted.
TEST(CompileCacheTest, SyntaxErrorInAFullCacheEvictsNothing) {
  onFreshThread([] {
    rgx_ReCompileCache& cache = threadCache();
    std::vector<pcre2_real_code_8*> codes;
    for (int i = 0; i < kCapacity; ++i) codes.push_back(cache.Get(cow_String(matchCase(i).pattern.c_str())));
    ASSERT_TRUE(cache.IsFull());
    expectRejectedEveryTime(cache);
    for (int i = 0; i < kCapacity; ++i)
      EXPECT_EQ(cache.Get(cow_String(matchCase(i).pattern.c_str())), codes[i]) << i;
    EXPECT_TRUE(cache.IsFull());
  });
}

TEST(CompileCacheTest, EachThreadCompilesForItself) {
  // The main thread's cache holds the pattern already.
  MatchCase const shared = matchCase(7);
  // The main thread's fill is not checked, as other tests may have used its cache.
  expectMatches(shared);
  cow_String const pattern(shared.pattern.c_str());
  rgx_ReCompileCache* const mainCache = &threadCache();
  pcre2_real_code_8* const mainCode = mainCache->Get(pattern);
  onFreshThread([&] {
    rgx_ReCompileCache& first = threadCache();
    EXPECT_NE(&first, mainCache);
    EXPECT_EQ(first.FillRatio(), 0.0);
    expectMatches(shared);
    EXPECT_DOUBLE_EQ(first.FillRatio(), ratio(1));
    pcre2_real_code_8* const firstCode = first.Get(pattern);
    EXPECT_NE(firstCode, mainCode);
    // Nested so that the first thread's cache and code are still alive. Two live objects cannot
    // share an address, which makes the inequalities below meaningful.
    onFreshThread([&] {
      rgx_ReCompileCache& second = threadCache();
      EXPECT_NE(&second, &first);
      EXPECT_EQ(second.FillRatio(), 0.0);
      expectMatches(shared);
      EXPECT_DOUBLE_EQ(second.FillRatio(), ratio(1));
      EXPECT_NE(second.Get(pattern), firstCode);
      EXPECT_NE(second.Get(pattern), mainCode);
    });
    // The other thread's entry went to its own cache.
    EXPECT_DOUBLE_EQ(first.FillRatio(), ratio(1));
    EXPECT_EQ(first.Get(pattern), firstCode);
  });
  // The other threads have finalised their caches by now; this thread's entry must survive that.
  EXPECT_EQ(threadCache().Get(pattern), mainCode);
}

}  // namespace
