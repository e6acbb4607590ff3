// The iterator's cursor over the pairs, group numbers and copies.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// Next returns the index of the pair it leaves. With two pairs it gives 0, then 1, and from then
// on 2, the pair count, without moving further.
TEST(IteratorCursorTest, NextStopsAtTheEnd) {
  rgx_ReIterator it = rgx_match("(b)c", "abcd");
  ASSERT_EQ(it.PairCount(), 2);
  it.First();
  EXPECT_FALSE(it.IsDone());
  EXPECT_EQ(Bytes(it.String()), "bc");
  EXPECT_EQ(it.Next(), 0);
  EXPECT_FALSE(it.IsDone());
  EXPECT_EQ(it.StartOffset(), 1);
  EXPECT_EQ(it.EndOffset(), 2);
  EXPECT_EQ(Bytes(it.String()), "b");
  EXPECT_EQ(it.Next(), 1);
  EXPECT_TRUE(it.IsDone());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(it.Next(), 2);
    EXPECT_TRUE(it.IsDone());
  }
  it.First();
  EXPECT_EQ(it.StartOffset(), 1);
  EXPECT_EQ(it.EndOffset(), 3);
}

TEST(IteratorCursorTest, EmptyIteratorIsDoneAtOnce) {
  rgx_ReIterator it = rgx_match("x", "abc");
  it.First();
  EXPECT_TRUE(it.IsDone());
  EXPECT_EQ(it.Next(), 0);
  EXPECT_EQ(it.Next(), 0);
  EXPECT_TRUE(it.IsDone());
}

// The pairs are the whole match, "a", the unset group, "ccc" and "d". An unset group keeps its
// place, so pair numbers stay equal to group numbers.
TEST(IteratorCursorTest, StringIsThePairAtTheCursor) {
  rgx_ReIterator it = rgx_match("(a)(x)?(c*)(d)", "_acccd_");
  ASSERT_EQ(it.PairCount(), 5);
  int n = 0;
  for (it.First(); !it.IsDone(); ++n) {
    EXPECT_EQ(Bytes(it.String()), Bytes(it.NthString(n))) << n;
    EXPECT_EQ(it.Next(), n);
  }
  EXPECT_EQ(n, 5);
  it.First();
  it.Next();
  it.Next();
  EXPECT_TRUE(it.String().IsEmpty());  // the unset group
  EXPECT_EQ(it.StartOffset(), -1);
  EXPECT_EQ(it.EndOffset(), -1);
}

TEST(IteratorCursorTest, StringAsGroupNum) {
  struct Case {
    std::string m_Text;
    // A lone &, ' or ` stands for the whole match, the text after it or the text before it. Other
    // text is read as leading decimal digits, 0 if there are none, and held to the range of int.
    int m_Number;
  } const cases[] = {
      {"&", 0},
      {"'", -1},
      {"`", -2},
      {"12", 12},
      {"1", 1},
      {"007", 7},
      {"3x", 3},
      {"x3", 0},
      {"&&", 0},
      {"2147483647", INT_MAX},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.m_Text);
    // Pair 1 holds the text; pair 0 the text with brackets round it.
    rgx_ReIterator it = rgx_match("<(.*)>", Text("<" + c.m_Text + ">"));
    ASSERT_EQ(it.PairCount(), 2);
    it.First();
    it.Next();
    EXPECT_EQ(Bytes(it.String()), c.m_Text);
    EXPECT_EQ(it.StringAsGroupNum(), c.m_Number);
  }
}

// Both give 0, the number of the whole match, so a caller cannot tell them from "0" or "&" by the
// result.
TEST(IteratorCursorTest, EmptyAndUnsetPairsAreGroupZero) {
  rgx_ReIterator it = rgx_match("(x)?(y*)z", "z");
  ASSERT_EQ(it.PairCount(), 3);
  it.First();
  it.Next();
  EXPECT_EQ(it.StringAsGroupNum(), 0);  // unset
  it.Next();
  EXPECT_EQ(it.StringAsGroupNum(), 0);  // empty
}

// The held value is passed on as a group number, and a number beyond the last pair gives an empty
// string.
TEST(IteratorCursorTest, HugeGroupNumberNamesNoGroup) {
  rgx_ReIterator it = rgx_match("(9+)", "99999999999");
  it.First();
  it.Next();
  int const n = it.StringAsGroupNum();
  EXPECT_EQ(n, INT_MAX);
  EXPECT_TRUE(it.NthString(n).IsEmpty());
}

TEST(IteratorCursorTest, CopiesShareResultsButNotTheCursor) {
  rgx_ReIterator original = rgx_match("x(a)(b)", "_xab_");
  ASSERT_EQ(original.PairCount(), 3);
  rgx_ReIterator copy(original);
  // Works without First because a new iterator already stands at pair 0.
  copy.Next();
  EXPECT_EQ(copy.StartOffset(), 2);
  EXPECT_EQ(original.StartOffset(), 1);

  rgx_ReIterator assigned;
  assigned = copy;  // takes the copy's cursor
  EXPECT_EQ(assigned.StartOffset(), 2);
  assigned.Next();
  EXPECT_EQ(assigned.StartOffset(), 3);
  EXPECT_EQ(copy.StartOffset(), 2);
  EXPECT_EQ(original.StartOffset(), 1);

  // A copy outlives its original with every result.
  rgx_ReIterator kept;
  {
    rgx_ReIterator const temporary = rgx_match("(b+)", cow_String("abbc"));
    // Both the source iterator and the subject string made for it end with this block, so the
    // results read below must not depend on either.
    kept = temporary;
  }
  EXPECT_TRUE(kept.IsMatched());
  EXPECT_EQ(kept.PairCount(), 2);
  EXPECT_EQ(Bytes(kept.NthString(1)), "bb");
  // Number -1 is the text after the match, the same number that ' gives above.
  EXPECT_EQ(Bytes(kept.NthString(-1)), "c");

  // Assigning the empty iterator over a match.
  kept = rgx_ReIterator();
  EXPECT_FALSE(kept.IsMatched());
  EXPECT_EQ(kept.PairCount(), 0);
  EXPECT_TRUE(kept.IsDone());
  EXPECT_EQ(Bytes(copy.NthString(2)), "b");
}

}  // namespace
