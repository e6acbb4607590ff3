// Block list operations: where elements move, what is shared afterwards,
// slices, searching, sorting and iteration over snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"
#include "list_probe.h"

namespace {

using P = cow_ListProbe;

// Exercises the block list's editing, slicing, array, sorting, searching and iteration calls and
// compares the results with plain values. Make builds a list by appends and Contents reads one
// back through cow_ListIter, so many expectations rest on both. Where layout matters, the probe
// reads the offset, share count or block address directly. Several tests take a copy before they
// write, because a write must give the list storage of its own and leave the copy as it was.
cow_List<int> Make(std::vector<int> const& v) {
  cow_List<int> l;
  for (int x : v) l.Append(x);
  return l;
}

std::vector<int> Contents(cow_List<int> const& l) {
  std::vector<int> v;
  for (cow_ListIter<int> it(l); it.NotDone(); it.Next()) v.push_back(it.CurrentItem());
  return v;
}

// The side with fewer elements moves, and ties differ. Inserting at 2 of 4 has two elements on
// each side and moves the tail, so the offset stays; removing 2 of 5 also leaves two on each side
// but moves the front, so the offset grows by 1.
TEST(ListOperations, InsertAndRemoveMoveTheShorterSide) {
  struct Case {
    char const* name;
    int length;
    std::function<void(cow_List<int>&)> op;
    std::vector<int> expected;
    int offsetChange;
  } const cases[] = {
      {"insert 2 of 5 moves the front", 5, [](cow_List<int>& l) { l.InsertIndex(2, 9); }, {0, 1, 9, 2, 3, 4}, -1},
      {"insert 2 of 4 moves the tail", 4, [](cow_List<int>& l) { l.InsertIndex(2, 9); }, {0, 1, 9, 2, 3}, 0},
      {"insert 0 prepends", 3, [](cow_List<int>& l) { l.InsertIndex(0, 9); }, {9, 0, 1, 2}, -1},
      {"insert at the length appends", 3, [](cow_List<int>& l) { l.InsertIndex(3, 9); }, {0, 1, 2, 9}, 0},
      {"insert 0 of empty appends", 0, [](cow_List<int>& l) { l.InsertIndex(0, 9); }, {9}, 0},
      {"remove 2 of 5 moves the front", 5, [](cow_List<int>& l) { l.RemoveIndex(2); }, {0, 1, 3, 4}, 1},
      {"remove 2 of 4 moves the tail", 4, [](cow_List<int>& l) { l.RemoveIndex(2); }, {0, 1, 3}, 0},
      {"remove the only element", 1, [](cow_List<int>& l) { l.RemoveIndex(0); }, {}, 1},
      {"remove last", 3, [](cow_List<int>& l) { l.RemoveLast(); }, {0, 1}, 0},
      {"fill below the length", 5, [](cow_List<int>& l) { l.Fill(3, 7); }, {0, 1, 2, 3, 4}, 0},
      {"fill above the length", 3, [](cow_List<int>& l) { l.Fill(5, 7); }, {0, 1, 2, 7, 7}, 0},
      {"concatenate itself", 3, [](cow_List<int>& l) { l.Concatenate(l); }, {0, 1, 2, 0, 1, 2}, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from an offset inside a block, with room at both ends.
    cow_List<int> l;
    for (int k = 0; k < 20; ++k) l.Append(-1);
    for (int k = 0; k < c.length; ++k) l.Append(k);
    for (int k = 0; k < 20; ++k) l.RemoveIndex(0);
    ASSERT_EQ(P::Offset(l), 20);
    cow_List<int> before(l);
    int const offset = P::Offset(l);
    c.op(l);
    EXPECT_EQ(Contents(l), c.expected);
    if (c.length > 0) {
      EXPECT_EQ(P::Offset(l) - offset, c.offsetChange);
    }
    std::vector<int> original;
    for (int k = 0; k < c.length; ++k) original.push_back(k);
    EXPECT_EQ(Contents(before), original) << "a copy saw the write";
  }
}

// The new value is read from the very list that is about to shift its cells, so it must be the
// value from before the move. From 3 at 2 gives 0 1 3 2 3 4 5 6.
TEST(ListOperations, InsertingAnElementOfTheSameListInsertsItsOldValue) {
  for (int from : {0, 1, 3, 5, 6}) {
    // Of 7 elements, positions 1 and 2 have fewer before them and 4 and 5 fewer after them, so the
    // shift is tried in both directions.
    for (int at : {1, 2, 4, 5}) {
      cow_List<int> l = Make({0, 1, 2, 3, 4, 5, 6});
      std::vector<int> expected = Contents(l);
      expected.insert(expected.begin() + at, from);
      l.InsertIndex(at, l.ConstGet(from));
      EXPECT_EQ(Contents(l), expected) << "from " << from << " at " << at;
    }
  }
}

TEST(ListOperations, PopReturnsTheLastAndAppendFollowsTheNewOffset) {
  cow_List<cow_String> l;
  l.Append("only");
  int const offset = P::Offset(l);
  cow_String last = l.Pop();
  EXPECT_EQ(last, "only");
  EXPECT_EQ(l.Length(), 0);
  // Removing the only element is a tie and counts as a move of the front, so even Pop raises the
  // offset here.
  EXPECT_EQ(P::Offset(l), offset + 1);
  l.Append("next");
  EXPECT_EQ(l.ConstGet(0), "next");
  EXPECT_EQ(P::Offset(l), offset + 1);
  EXPECT_EQ(last.GetRefCount(), 1);
}

TEST(ListOperations, SliceClampsToTheList) {
  struct Case {
    // The range is half open. A start below 0 counts as 0, an end past the length counts as the
    // length, and a start at or past that end gives an empty list.
    int a, b;
    std::vector<int> expected;
  } const cases[] = {
      {-3, 2, {0, 1}}, {3, 1, {}}, {2, 99, {2, 3, 4}}, {7, 9, {}}, {0, 5, {0, 1, 2, 3, 4}},
  };
  cow_List<int> l = Make({0, 1, 2, 3, 4});
  for (Case const& c : cases) EXPECT_EQ(Contents(l.Slice(c.a, c.b)), c.expected) << c.a << ", " << c.b;

  cow_List<int> big;
  for (int k = 0; k < 300; ++k) big.Append(k);
  cow_List<int> whole = big.Slice(0, 300);
  EXPECT_EQ(P::Shift(whole), 5);
  EXPECT_TRUE(whole.IsEqual(big));
  EXPECT_NE(P::BlockOf(whole, 0), P::BlockOf(big, 0));
}

TEST(ListOperations, SetFromArrayAcrossBlocks) {
  cow_List<int> l;
  for (int k = 0; k < 21; ++k) l.Append(100 + k);
  for (int k = 0; k < 5; ++k) l.RemoveIndex(0);
  // The 16 elements left lie in cells 5 to 20 and span two 16-cell blocks. Written from offset 5,
  // the 20 new values split into 11 for the first block and 9 for the next.
  ASSERT_EQ(P::Offset(l), 5);
  int values[20];
  for (int k = 0; k < 20; ++k) values[k] = k * k;
  l.SetFromArray(values, 20);
  ASSERT_EQ(l.Length(), 20);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(l.ConstGet(k), k * k);
  l.SetFromArray(values, 0);
  EXPECT_EQ(l.Length(), 0);
}

TEST(ListOperations, SetFromArrayReleasesAndCopiesStrings) {
  cow_String x("x"), y("y"), z("z");
  cow_String const p[2] = {"p0", "p1"};
  cow_List<cow_String> three;
  three.Append(x).Append(y).Append(z);
  three.SetFromArray(p, 2);
  ASSERT_EQ(three.Length(), 2);
  EXPECT_EQ(three.ConstGet(1), "p1");
  EXPECT_EQ(x.GetRefCount(), 1);
  EXPECT_EQ(z.GetRefCount(), 1);
  EXPECT_EQ(p[0].GetRefCount(), 2);

  cow_List<cow_String> two;
  two.Append(x).Append(y);
  two.SetFromArray(p, 2);
  EXPECT_EQ(x.GetRefCount(), 1);
  EXPECT_EQ(y.GetRefCount(), 1);
  EXPECT_EQ(p[1].GetRefCount(), 3);
  EXPECT_EQ(two.ConstGet(0), "p0");
}

TEST(ListOperations, GetCArrayCopiesInOrder) {
  cow_List<int> l = Make({3, 1, 2});
  int n = -1;
  int* a = l.GetCArray(n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[2], 2);
  // The caller owns the array. The ints go back through mem_Free, while the strings below need
  // delete[] so that each element's destructor gives up its share.
  mem_Free(a);

  cow_List<cow_String> s;
  s.Append("one").Append("two");
  cow_String* sa = s.GetCArray(n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(sa[1], "two");
  EXPECT_EQ(s.ConstGet(1).GetRefCount(), 2);
  delete[] sa;
  EXPECT_EQ(s.ConstGet(1).GetRefCount(), 1);
}

TEST(ListOperations, SortUnsharesOnlyWhenThereIsSomethingToSort) {
  cow_List<int> empty;
  cow_List<int> emptyCopy(empty);
  empty.Sort();
  // Sort leaves an empty list shared, so the count stays 2. The single element below does get a
  // block of its own, although its order cannot change.
  EXPECT_EQ(P::ShareCount(empty), 2);

  cow_List<int> one = Make({4});
  cow_List<int> oneCopy(one);
  one.Sort();
  EXPECT_EQ(P::ShareCount(one), 1);
  EXPECT_NE(P::BlockOf(one, 0), P::BlockOf(oneCopy, 0));

  cow_List<int> many;
  // 37 and 100 have no common factor, so the values are 0 to 99, each once, and sorting must put k
  // at index k.
  for (int k = 0; k < 100; ++k) many.Append((k * 37) % 100);
  cow_List<int> manyCopy(many);
  many.Sort();
  for (int k = 0; k < 100; ++k) ASSERT_EQ(many.ConstGet(k), k);
  EXPECT_EQ(manyCopy.ConstGet(1), 37);
}

TEST(ListOperations, EqualityAndSearch) {
  cow_List<int> a = Make({1, 2, 2, 3});
  cow_List<int> copy(a);
  EXPECT_TRUE(a.IsEqual(copy));
  EXPECT_TRUE(a == Make({1, 2, 2, 3}));
  EXPECT_TRUE(a != Make({1, 2, 3}));
  EXPECT_TRUE(a != Make({1, 2, 3, 3}));
  EXPECT_TRUE(cow_List<int>().IsEqual(cow_List<int>(cow_ListWithHint, 500)));

  EXPECT_EQ(a.FindMember(2), 1);
  EXPECT_EQ(a.FindMember(7), -1);
  EXPECT_TRUE(a.IsMember(3));
  // Difference drops both 2s, while RemoveMember below takes out just the first one.
  EXPECT_EQ(Contents(a.Difference(Make({2}))), (std::vector<int>{1, 3}));

  cow_List<int> r(a);
  r.RemoveMember(2);
  EXPECT_EQ(Contents(r), (std::vector<int>{1, 2, 3}));
  r.RemoveMember(9);
  EXPECT_EQ(r.Length(), 3);
  r.AppendUnlessMember(3).AppendUnlessMember(4);
  EXPECT_EQ(Contents(r), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 2, 3}));
}

TEST(ListOperations, ANaNKeepsAListEqualToItsCopyOnlyWhileItsBlockIsShared) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  cow_List<double> a;
  a.Append(1.0).Append(nan);
  cow_List<double> b(a);
  // NaN is unequal to itself, so this holds only because shared storage counts as equal without
  // its cells being compared.
  EXPECT_TRUE(a.IsEqual(b));
  b.Get(0) = 1.0;  // unshares the block, values unchanged
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(ListOperations, IteratorWalksASnapshot) {
  cow_List<int> l;
  for (int k = 0; k < 40; ++k) l.Append(k);
  cow_ListIter<int> it(l);
  l.Append(40);
  l.Get(0) = -1;
  l.RemoveIndex(10);
  std::vector<int> seen, indices;
  for (; it.NotDone(); it.Next()) {
    seen.push_back(it.CurrentItem());
    indices.push_back(it.ArrayIndex());
  }
  // One append and one removal leave l with 40 elements as well, so the size alone cannot tell the
  // snapshot from the live list; the values below do.
  ASSERT_EQ(seen.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    EXPECT_EQ(seen[k], k);
    EXPECT_EQ(indices[k], k);
  }
  it.First();
  EXPECT_EQ(it.CurrentItem(), 0);

  cow_List<int> empty;
  cow_ListIter<int> none(empty);
  EXPECT_FALSE(none.NotDone());
}

}  // namespace
