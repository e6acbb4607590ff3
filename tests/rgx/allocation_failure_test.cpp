// A match whose compile or matcher runs out of memory raises std::bad_alloc,
// leaves the thread's compile cache as it was, and the thread matches again
// afterwards. The matcher's memory comes from the core allocator, so the
// allocator's failure seam reaches every allocation of both.
#include "allocation_failure.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "cache_test_support.h"

namespace {

// A literal pattern of 16 MiB.
cow_String HugePattern() {
  std::string const text(16u << 20, 'a');
  return cow_String(text.c_str(), static_cast<int32_t>(text.size()));
}

// Every repetition of the group leaves a backtracking frame with room for all
// 201 groups, a few kilobytes each; the subject repeats it 2 * pairs times.
cow_String FramesPattern() {
  std::string text = "(?:(a)|b)*c";
  for (int i = 0; i < 200; ++i) text += "(x)?";
  return cow_String(text.c_str());
}

std::string FramesSubject(int pairs) {
  std::string subject;
  for (int i = 0; i < pairs; ++i) subject += "ab";
  return subject + "c";
}

#ifdef PLINTOR_TEST_HOOKS

// Entries in the thread's cache; its capacity is 100.
constexpr int kCapacity = 100;
int CacheEntries() { return static_cast<int>(threadCache().FillRatio() * kCapacity + 0.5); }

// The cache's entries and the compiled code of patterns known to be in it.
class CacheSnapshot {
 public:
  explicit CacheSnapshot(std::vector<cow_String> const& cached) : m_Entries(CacheEntries()) {
    for (cow_String const& p : cached) m_Cached.push_back({p, threadCache().Get(p)});
  }
  // The cache is as it was: the same number of entries, each pattern still
  // with its code; and a cached pattern matches again.
  void ExpectUnchanged() const {
    EXPECT_EQ(CacheEntries(), m_Entries);
    for (Entry const& e : m_Cached) {
      pcre2_real_code_8* code = nullptr;
      EXPECT_EQ(CountAllocations([&] { code = threadCache().Get(e.pattern); }), 0u) << e.pattern.c_str();
      EXPECT_EQ(code, e.code) << e.pattern.c_str();
    }
    expectMatches(matchCase(1));
  }
  // After a failed match of a new pattern: either the cache is as it was,
  // or the pattern compiled and went in whole (a full cache dropping half
  // its capacity first) and the match alone failed. The pattern then
  // matches from the cache.
  void ExpectUnchangedOrAdded(MatchCase const& added) const {
    if (CacheEntries() == m_Entries) return ExpectUnchanged();
    EXPECT_EQ(CacheEntries(), (m_Entries == kCapacity ? kCapacity - kCapacity / 2 : m_Entries) + 1);
    cow_String const pattern(added.pattern.c_str());
    EXPECT_EQ(CountAllocations([&] { threadCache().Get(pattern); }), 0u) << "compiled again";
    expectMatches(added);
  }

 private:
  struct Entry {
    cow_String pattern;
    pcre2_real_code_8* code;
  };
  int m_Entries;
  std::vector<Entry> m_Cached;
};

// Patterns in the cache: matchCase(1) and, with fill, more until it is full.
std::vector<cow_String> CachePatterns(bool fill) {
  expectMatches(matchCase(1));  // the matcher's contexts and this thread's cache exist
  std::vector<cow_String> cached{cow_String(matchCase(1).pattern.c_str())};
  for (int i = 1000; fill && !threadCache().IsFull(); ++i) {
    cached.push_back(cow_String(matchCase(i).pattern.c_str()));
    threadCache().Get(cached.back());
  }
  return cached;
}

class RegexAllocationFailure : public ::testing::TestWithParam<bool> {};

TEST_P(RegexAllocationFailure, NewPatternLeavesTheCacheAsItWas) {
  CacheSnapshot const before(CachePatterns(GetParam()));
  MatchCase const c = matchCase(GetParam() ? 11 : 6);  // not cached yet
  cow_String const pattern(c.pattern.c_str());
  rgx_ReIterator m;
  AllocationFailureWalk const walk =
      FailEachAllocation([&] { m = rgx_match(pattern, c.subject.c_str()); }, [&] { before.ExpectUnchangedOrAdded(c); });
  EXPECT_GT(walk.failures, 2);  // compiling, the cache's entry, the match
  ASSERT_TRUE(m.IsMatched());
  m.First();
  EXPECT_EQ(m.StartOffset(), c.start);
  EXPECT_EQ(m.EndOffset(), c.end);
  EXPECT_STREQ(m.NthString(1).c_str(), c.group1.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cache, RegexAllocationFailure, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) { return info.param ? "Full" : "WithRoom"; });

// The match data and the frames that grow during the match of a cached
// pattern.
TEST(RegexAllocationFailure, MatchNeedingHugeFramesLeavesTheCacheAsItWas) {
  cow_String const pattern = FramesPattern();
  std::string const subject = FramesSubject(1000);
  ASSERT_EQ(rgx_match(pattern, "abc").PairCount(), 2);  // compiled and cached
  std::vector<cow_String> cached = CachePatterns(false);
  cached.push_back(pattern);
  CacheSnapshot const before(cached);
  rgx_ReIterator m;
  AllocationFailureWalk const walk =
      FailEachAllocation([&] { m = rgx_match(pattern, subject.c_str()); }, [&] { before.ExpectUnchanged(); });
  EXPECT_GT(walk.failures, 1);  // the match data, then the frames
  ASSERT_TRUE(m.IsMatched());
  m.First();
  EXPECT_EQ(m.EndOffset(), static_cast<int>(subject.size()));
}

#endif  // PLINTOR_TEST_HOOKS

// A huge pattern and a match that needs deep backtracking frames get their
// memory: neither has a limit of its own below what the system gives.
TEST(LargeBlockTest, HugePatternAndHugeFramesGetTheirMemoryWithoutALimit) {
  try {
    rgx_match(HugePattern(), "aaa");
  } catch (std::bad_alloc const&) {
    ADD_FAILURE() << "compiling ran out of memory";
  } catch (...) {
    // the matcher may refuse a pattern this long
  }
  std::string const subject = FramesSubject(12000);
  rgx_ReIterator m = rgx_match(FramesPattern(), subject.c_str());
  ASSERT_TRUE(m.IsMatched());
  EXPECT_EQ(m.PairCount(), 2);
  m.First();
  EXPECT_EQ(m.EndOffset(), static_cast<int>(subject.size()));
  EXPECT_EQ(m.NthString(1), "a");
}

}  // namespace
