#ifndef TESTS_RGX_CACHE_TEST_SUPPORT_H
#define TESTS_RGX_CACHE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cow/cow_String.h"
#include "fresh_thread.h"
#include "rgx/rgx_ReCompileCache.h"
#include "rgx/rgx_funcs.h"

// The calling thread's compile cache, made on first use.
inline rgx_ReCompileCache& threadCache() { return thr_ThreadSingleton<rgx_ReCompileCache>::Instance(); }

// Reads the per-thread bookkeeping of the caches without making one.
struct CacheView : thr_ThreadSingletonBase<rgx_ReCompileCache> {
  static bool Exists() { return Instance() != nullptr; }
  static int Live() { return LiveCount(); }
  static int Slot() { return SlotIndex(); }
};

// What a thread of the host must do before it ends: run the per-thread
// finalisers (a raised exception leaves a per-thread object of its own), and
// finalise its compile cache, which those leave alone. Gives the cache
// finaliser's result: 1 when the thread had a cache.
inline int finishThread() {
  FinalizeThisThread();
  return thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize();
}

// Runs body on a new thread, which starts without a cache, and finishes the
// thread at its end.
template <class Body>
void onFreshThread(Body const& body) {
  RunOnFreshThread(body, finishThread);
}

// A valid pattern and a subject it matches, with the expected whole match and
// group 1 ("" when the group is unset or absent).
struct MatchCase {
  std::string pattern;
  std::string subject;
  int start;
  int end;
  std::string group1;
};

// Distinct patterns of five shapes for i = 0, 1, 2...: literals, groups,
// anchors, classes and long alternations, so that the keys differ in many
// bits and the cache's tree gets branches on both sides.
inline MatchCase matchCase(int i) {
  std::string const n = std::to_string(i);
  int const digits = static_cast<int>(n.size());
  switch (i % 5) {
    case 0:
      return {"p" + n, "xp" + n + "y", 1, 2 + digits, ""};
    case 1:
      return {"(q+)" + n, "ab" + std::string("qq") + n, 2, 4 + digits, "qq"};
    case 2:
      return {"^r" + n + "-(\\w+)", "r" + n + "-word rest", 0, 6 + digits, "word"};
    case 3:
      return {"[st]" + n + "(\\d)", "zzt" + n + "7", 2, 4 + digits, "7"};
    default: {
      std::string const text = "long pattern number " + n + " with choices";
      return {"long(er)? pattern number " + n + " with (alternatives|choices)", "a " + text + "!", 2,
              2 + static_cast<int>(text.size()), ""};
    }
  }
}

// Matches the case and checks the whole match and group 1.
inline void expectMatches(MatchCase const& c) {
  rgx_ReIterator m = rgx_match(cow_String(c.pattern.c_str()), c.subject.c_str());
  ASSERT_TRUE(m.IsMatched()) << c.pattern;
  m.First();
  EXPECT_EQ(m.StartOffset(), c.start) << c.pattern;
  EXPECT_EQ(m.EndOffset(), c.end) << c.pattern;
  EXPECT_STREQ(m.NthString(1).c_str(), c.group1.c_str()) << c.pattern;
}

#endif
