// Reading the pair at a cursor outside the pairs ends the process with
// SIGABRT and no message.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "rgx/rgx_funcs.h"

namespace {

// "(a)" on "a" gives two pairs, the whole match and group 1, so the second Next leaves the cursor
// past the last pair of an iterator that still holds its match.
rgx_ReIterator AtTheEnd() {
  rgx_ReIterator it = rgx_match("(a)", "a");
  it.Next();
  it.Next();
  return it;
}

TEST(IteratorDeathTest, ReadingOutsideThePairsAborts) {
  // This style runs each death test in a freshly started copy of the test program instead of
  // carrying on in a forked child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Iterator {
    char const* m_Name;
    std::function<rgx_ReIterator()> m_Make;
  } const iterators[] = {
      {"cursor at the end", AtTheEnd},
      {"no match", [] { return rgx_match("b", "a"); }},
      {"default", [] { return rgx_ReIterator(); }},
  };
  struct Read {
    char const* m_Name;
    std::function<void(rgx_ReIterator const&)> m_Op;
  } const reads[] = {
      {"String", [](rgx_ReIterator const& it) { (void)it.String(); }},
      {"StringAsGroupNum", [](rgx_ReIterator const& it) { (void)it.StringAsGroupNum(); }},
      {"StartOffset", [](rgx_ReIterator const& it) { (void)it.StartOffset(); }},
      {"EndOffset", [](rgx_ReIterator const& it) { (void)it.EndOffset(); }},
  };
  for (Iterator const& i : iterators) {
    rgx_ReIterator const it = i.m_Make();
    // On a valid pair the reads below would return normally, so a wrong starting cursor stops the
    // test here.
    ASSERT_TRUE(it.IsDone()) << i.m_Name;
    for (Read const& r : reads) {
      SCOPED_TRACE(std::string(i.m_Name) + ": " + r.m_Name);
      // The abort happens in the child process, so the loops go on to the next read; "^$" accepts
      // only an empty stderr.
      EXPECT_EXIT(r.m_Op(it), ::testing::KilledBySignal(SIGABRT), "^$");
    }
  }
}

}  // namespace
