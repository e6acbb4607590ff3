// What differs by element type: sort order, equality in searches, string
// sharing, and the string-length helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_ListStringLength.h"
#include "cow/cow_String.h"
#include "vessik/atr_NaturalOrder.h"
#include "vessik/atr_String.h"
#include "natural_order_flag.h"

namespace {

template <class T>
cow_List<T> Make(std::vector<T> const& v) {
  cow_List<T> l;
  for (T const& x : v) l.Append(x);
  return l;
}

// Same value, where two NaNs count as the same.
template <class T>
bool Same(T const& a, T const& b) {
  if constexpr (std::is_floating_point_v<T>) {
    // NaN compares unequal even to itself, so the plain comparison below would reject a correctly
    // placed NaN.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // The sign check tells -0 from +0, which == treats as equal.
    return a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// Sorts a list that has a copy, then checks both: the sorted list against the expected order and
// the copy against the input. The length is asserted first so that expected is not indexed past
// its end.
template <class T>
void ExpectSorted(std::vector<T> const& input, std::vector<T> const& expected) {
  cow_List<T> l = Make(input);
  cow_List<T> copy(l);
  l.Sort();
  ASSERT_EQ(l.Length(), static_cast<int>(expected.size()));
  for (int k = 0; k < l.Length(); ++k) EXPECT_TRUE(Same(l.ConstGet(k), expected[k])) << "index " << k;
  for (int k = 0; k < copy.Length(); ++k) EXPECT_TRUE(Same(copy.ConstGet(k), input[k])) << "the copy changed";
}

TEST(ListElementTypes, Int) {
  ExpectSorted<int>({3, -1, 2}, {-1, 2, 3});
  // The two extremes together catch a comparison that subtracts, since their difference does not
  // fit in an int.
  ExpectSorted<int>({std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::min()},
                    {std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max()});
  cow_List<int> l = Make<int>({5, 7, 5});
  EXPECT_EQ(l.FindMember(5), 0);
  EXPECT_EQ(l[1], 7);
}

TEST(ListElementTypes, UnsignedInt) {
  // Read as a signed int, 0xFFFFFFFF would be -1 and sort first; here it must come last.
  ExpectSorted<unsigned int>({3, 0xFFFFFFFFu, 2}, {2, 3, 0xFFFFFFFFu});
  EXPECT_EQ(Make<unsigned int>({1, 0xFFFFFFFFu}).FindMember(0xFFFFFFFFu), 1);
}

TEST(ListElementTypes, Bool) {
  ExpectSorted<bool>({true, false, true}, {false, true, true});
  EXPECT_EQ(Make<bool>({true, true}).FindMember(false), -1);
}

template <class F>
void CheckFloating() {
  F const nan = std::numeric_limits<F>::quiet_NaN();
  F const inf = std::numeric_limits<F>::infinity();
  // NaN sorts after every number; -0 and +0 are equal, so their order is open.
  ExpectSorted<F>({nan, 1, -inf, nan, -5, inf}, {-inf, -5, 1, inf, nan, nan});
  ExpectSorted<F>({2, nan, 1}, {1, 2, nan});
  // Only the value at positions 0 and 2 is checked, and == ignores the sign of zero, so either
  // order of the two zeros passes.
  cow_List<F> zeros = Make<F>({F(-0.0), F(1), F(0.0)});
  zeros.Sort();
  EXPECT_EQ(zeros.ConstGet(0), F(0));
  EXPECT_EQ(zeros.ConstGet(2), F(1));

  // Searching and IsEqual follow ==, unlike Same above: NaN is not found and makes two lists
  // unequal, while -0 at index 2 is found by searching for +0.
  cow_List<F> l = Make<F>({F(1), nan, F(-0.0)});
  EXPECT_EQ(l.FindMember(nan), -1);
  EXPECT_EQ(l.FindMember(F(0.0)), 2);
  EXPECT_FALSE(l.IsEqual(Make<F>({F(1), nan, F(0.0)})));
  EXPECT_TRUE(Make<F>({F(1), F(0.0)}).IsEqual(Make<F>({F(1), F(-0.0)})));
}

TEST(ListElementTypes, Float) { CheckFloating<float>(); }
TEST(ListElementTypes, Double) { CheckFloating<double>(); }

TEST(ListElementTypes, AtrString) {
  // The expected order is the same under both settings, b10 before b9, so the flag must not affect
  // atr_String. The next test shows that it does affect cow_String.
  for (int natural : {0, 1}) {
    NaturalOrderFlag order(natural);
    ExpectSorted<atr_String>({"b10", "b9", "a"}, {"a", "b10", "b9"});
  }
  // A default-constructed string and an empty text must count as the same value in searching,
  // ordering and list equality.
  cow_List<atr_String> l = Make<atr_String>({"x", atr_String()});
  EXPECT_EQ(l.FindMember(atr_String("")), 1);
  EXPECT_EQ(cow_ListSortOrder<atr_String>::Compare(atr_String(), atr_String(""), false), 0);
  EXPECT_TRUE(l.IsEqual(Make<atr_String>({"x", ""})));
}

TEST(ListElementTypes, CowString) {
  {
    NaturalOrderFlag order(0);
    ExpectSorted<cow_String>({"b10", "b9", "a"}, {"a", "b10", "b9"});
    ExpectSorted<cow_String>({"\xE9", "z", "A"}, {"A", "z", "\xE9"});  // unsigned bytes
  }
  {
    NaturalOrderFlag order(1);
    ExpectSorted<cow_String>({"b10", "b9", "a"}, {"a", "b9", "b10"});
    // Digit runs compare as numbers: 7, 9, 10, 10. The tie goes to the text without the leading
    // zero, and as the input has x010 before x10, keeping the input order would not pass.
    ExpectSorted<cow_String>({"x010", "x9", "x10", "x007"}, {"x007", "x9", "x10", "x010"});
  }
  cow_List<cow_String> l = Make<cow_String>({"x", cow_String()});
  EXPECT_EQ(l.FindMember(cow_String("")), 1);
  EXPECT_EQ(cow_ListSortOrder<cow_String>::Compare(cow_String(), cow_String(""), false), 0);
  EXPECT_TRUE(l.IsEqual(Make<cow_String>({"x", ""})));
  EXPECT_FALSE(l.IsEqual(Make<cow_String>({"x", "y"})));
}

TEST(ListElementTypes, StringElementsShareTheirText) {
  cow_String text("shared");
  cow_List<cow_String> l;
  l.Append(text).Append(text);
  // One share belongs to text and two to the elements.
  EXPECT_EQ(text.GetRefCount(), 3);
  {
    // Copying the list adds no string shares, because both lists use one block. The write then
    // copies that block, taking the count from 3 to 5, and replacing one element brings it to 4.
    // When the copy goes, its remaining share is released.
    cow_List<cow_String> copy(l);
    copy.Get(0) = "other";  // the block is copied: each string gains a share
    EXPECT_EQ(text.GetRefCount(), 4);
  }
  EXPECT_EQ(text.GetRefCount(), 3);
  l.RemoveIndex(0);
  EXPECT_EQ(text.GetRefCount(), 2);
  l = cow_List<cow_String>();
  EXPECT_EQ(text.GetRefCount(), 1);
}

TEST(ListElementTypes, StringLengths) {
  // An empty list gives 0 for both lengths. The text with an embedded zero byte must count as 4,
  // so the helpers have to use the stored length and not stop at the first zero.
  struct Case {
    std::vector<cow_String> texts;
    unsigned int shortest, longest;
  } const cases[] = {
      {{"abc", "", "de"}, 0, 3},
      {{"abc", "de"}, 2, 3},
      {{}, 0, 0},
      {{cow_String(), ""}, 0, 0},
      {{cow_String("a\0bc", 4)}, 4, 4},
  };
  for (Case const& c : cases) {
    cow_List<cow_String> l = Make(c.texts);
    EXPECT_EQ(GetLengthShortestString(l), c.shortest);
    EXPECT_EQ(GetLengthLongestString(l), c.longest);
  }
}

}  // namespace
