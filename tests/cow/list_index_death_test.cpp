// A checked index out of range ends the process with SIGABRT and no message.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "cow/cow_List.h"
#include "cow/cow_String.h"

namespace {

// Each case builds its own list inside a function, so nothing runs until the death test calls it.
// On a list of one element, inserting accepts 0 and 1, while removing accepts 0 alone; the cases
// sit just outside those limits.
TEST(ListIndexDeathTest, OutOfRangeAborts) {
  // In this style the child process runs the test program again from its start instead of
  // continuing from a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    char const* name;
    std::function<void()> op;
  } const cases[] = {
      {"Get past the end", [] { cow_List<int> l; l.Append(1); l.Get(1); }},
      {"ConstGet below 0", [] { cow_List<int> l; l.Append(1); (void)l.ConstGet(-1); }},
      {"operator[] on empty", [] { cow_List<int> l; (void)l[0]; }},
      {"CheckIndex", [] { cow_List<double> l; l.CheckIndex(0); }},
      {"Last of empty", [] { cow_List<cow_String> l; (void)l.Last(); }},
      {"Pop of empty", [] { cow_List<cow_String> l; l.Pop(); }},
      {"RemoveLast of empty", [] { cow_List<int> l; l.RemoveLast(); }},
      {"RemoveIndex past the end", [] { cow_List<int> l; l.Append(1); l.RemoveIndex(1); }},
      {"InsertIndex -1", [] { cow_List<int> l; l.Append(1); l.InsertIndex(-1, 0); }},
      {"InsertIndex length + 1", [] { cow_List<int> l; l.Append(1); l.InsertIndex(2, 0); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The call runs in a child process, so the abort does not end the loop. The pattern matches
    // empty error output only.
    EXPECT_EXIT(c.op(), ::testing::KilledBySignal(SIGABRT), "^$");
  }
}

}  // namespace
