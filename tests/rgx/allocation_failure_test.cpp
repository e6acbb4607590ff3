#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "cache_test_support.h"

// The sanitizers reserve far more address space than a lowered limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RGX_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RGX_TEST_SANITIZED 1
#endif
#endif

namespace {

// How the child ends.
enum Outcome {
  e_BadAlloc = 42,      // std::bad_alloc, the cache as it was
  e_NoFailure = 43,     // the call went through under the limit
  e_OtherError = 44,    // some other exception
  e_CacheChanged = 45,  // std::bad_alloc, but the cache changed
  e_NotRecovered = 46,  // the thread could not match afterwards
  e_NoLimit = 47,       // the limit could not be set
};

// Leaves the process a little more address space than it uses now, so that
// any large block fails. The hard limit stays, so the soft one can go back.
bool limitAddressSpace(rlim_t margin, rlimit& saved) {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  if (!(statm >> pages) || getrlimit(RLIMIT_AS, &saved) != 0) return false;
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + margin;
  return setrlimit(RLIMIT_AS, &lowered) == 0;
}

constexpr rlim_t kMargin = 16u << 20;

// Runs call under the lowered limit and ends the process with the outcome:
// the call is to fail with std::bad_alloc and leave the cache's fill as it
// was, and the thread is to match a cached pattern afterwards.
template <class Call>
[[noreturn]] void runUnderLimit(Call call) {
  expectMatches(matchCase(1));  // the matcher's contexts and this thread's cache exist
  rgx_ReCompileCache& cache = threadCache();
  double const fill = cache.FillRatio();
  rlimit saved{};
  if (!limitAddressSpace(kMargin, saved)) std::_Exit(e_NoLimit);
  Outcome outcome = e_NoFailure;
  try {
    call();
  } catch (std::bad_alloc const&) {
    outcome = cache.FillRatio() == fill ? e_BadAlloc : e_CacheChanged;
  } catch (...) {
    outcome = e_OtherError;
  }
  if (outcome == e_BadAlloc) {
    rgx_ReIterator m = rgx_match(cow_String(matchCase(1).pattern.c_str()), "abqq1");
    if (!m.IsMatched() || m.NthString(1) != "qq" || cache.FillRatio() != fill) outcome = e_NotRecovered;
  }
  setrlimit(RLIMIT_AS, &saved);
  std::_Exit(outcome);
}

// A literal pattern as long as the margin: the parser alone needs several
// bytes per character.
cow_String hugePattern() {
  std::string const text(kMargin, 'a');
  return cow_String(text.c_str(), static_cast<int32_t>(text.size()));
}

// Every repetition of the group leaves a backtracking frame with room for all
// 201 groups, a few kilobytes each; the subject repeats it 24000 times.
cow_String framesPattern() {
  std::string text = "(?:(a)|b)*c";
  for (int i = 0; i < 200; ++i) text += "(x)?";
  return cow_String(text.c_str());
}

std::string framesSubject() {
  std::string subject;
  for (int i = 0; i < 12000; ++i) subject += "ab";
  return subject + "c";
}

class AllocationFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef RGX_TEST_SANITIZED
    GTEST_SKIP() << "needs the address space the sanitizers reserve";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(AllocationFailureTest, CompilingAHugePatternRaisesBadAlloc) {
  EXPECT_EXIT(
      {
        cow_String const pattern = hugePattern();
        runUnderLimit([&] { rgx_match(pattern, "aaa"); });
      },
      ::testing::ExitedWithCode(e_BadAlloc), "");
}

TEST_F(AllocationFailureTest, MatchNeedingHugeFramesRaisesBadAlloc) {
  EXPECT_EXIT(
      {
        cow_String const pattern = framesPattern();
        std::string const subject = framesSubject();
        if (rgx_match(pattern, "abc").PairCount() != 2) std::_Exit(e_OtherError);  // compiled and cached
        runUnderLimit([&] { rgx_match(pattern, subject.c_str()); });
      },
      ::testing::ExitedWithCode(e_BadAlloc), "");
}

// Without the limit neither call runs out of memory: the failures above are
// the limit's.
TEST(LargeBlockTest, HugePatternAndHugeFramesGetTheirMemoryWithoutALimit) {
  try {
    rgx_match(hugePattern(), "aaa");
  } catch (std::bad_alloc const&) {
    ADD_FAILURE() << "compiling ran out of memory";
  } catch (...) {
    // the matcher may refuse a pattern this long
  }
  std::string const subject = framesSubject();
  rgx_ReIterator m = rgx_match(framesPattern(), subject.c_str());
  ASSERT_TRUE(m.IsMatched());
  EXPECT_EQ(m.PairCount(), 2);
  m.First();
  EXPECT_EQ(m.EndOffset(), static_cast<int>(subject.size()));
  EXPECT_EQ(m.NthString(1), "a");
}

}  // namespace
