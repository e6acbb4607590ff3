// Lists whose elements are lists or trees: elements share their contents,
// writes reach one element's own copy only, and lists of lists compare,
// search and subtract element by element one level down.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

#include "btree_probe.h"
#include "cow/cow_Btree.h"
#include "cow/cow_List.h"
#include "instance_samples.h"
#include "list_probe.h"

namespace {

// Fixture for lists whose elements are lists of type L. E is the inner element type, taken from
// what ConstGet returns with reference and const removed.
template <class L>
struct ListOfLists : testing::Test {
  using Inner = L;
  using E = std::remove_cvref_t<decltype(std::declval<L>().ConstGet(0))>;
  // Values are given as double and cast to E, so the same literals serve the int, float and double
  // variants.
  static L In(std::initializer_list<double> values) {
    L l;
    for (double v : values) l.Append(static_cast<E>(v));
    return l;
  }
  static cow_List<L> Out(std::initializer_list<L> inner) {
    cow_List<L> l;
    for (L const& x : inner) l.Append(x);
    return l;
  }
};
using InnerLists = testing::Types<cow_List<int>, cow_List<float>, cow_List<double>>;
TYPED_TEST_SUITE(ListOfLists, InnerLists);

TYPED_TEST(ListOfLists, EqualWhenEveryElementIsTheSameCellOrHasEqualValues) {
  auto in = [](std::initializer_list<double> v) { return TestFixture::In(v); };
  auto out = [](std::initializer_list<TypeParam> v) { return TestFixture::Out(v); };
  cow_List<TypeParam> const a = out({in({1, 2}), in({3}), in({})});
  cow_List<TypeParam> sharedCells;  // the same inner lists, appended one by one
  // The outer list is built anew, but its elements share their contents with those of a, which
  // separates sharing of inner lists from sharing of the outer one.
  for (int k = 0; k < a.Length(); ++k) sharedCells.Append(a.ConstGet(k));
  struct Case {
    cow_List<TypeParam> other;
    bool equal;
  };
  const Case cases[] = {
      {a, true},
      {sharedCells, true},
      {out({in({1, 2}), in({3}), in({})}), true},
      {out({in({1, 2}), in({3})}), false},
      {out({in({1, 2}), in({3}), in({0})}), false},
      {out({in({1, 2}), in({4}), in({})}), false},
      {out({in({2, 1}), in({3}), in({})}), false},
  };
  // Equality is checked in both directions, so a comparison that looks at one side's length alone
  // would fail on the shorter list.
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(a.IsEqual(cases[i].other), cases[i].equal) << i;
    EXPECT_EQ(cases[i].other.IsEqual(a), cases[i].equal) << i;
    EXPECT_EQ(a != cases[i].other, !cases[i].equal) << i;
  }
  // An outer list holding one empty list is not an empty outer list.
  EXPECT_TRUE(out({}).IsEqual(out({})));
  EXPECT_FALSE(out({}).IsEqual(out({in({})})));
}

template <class L>
struct FloatListOfLists : ListOfLists<L> {};
using FloatInnerLists = testing::Types<cow_List<float>, cow_List<double>>;
TYPED_TEST_SUITE(FloatListOfLists, FloatInnerLists);

// Inner lists that share their cells are equal without their values being compared, so a NaN
// inside does no harm. The rebuilt list has the same values in cells of its own, where NaN differs
// from NaN. FindMember follows the same rule.
TYPED_TEST(FloatListOfLists, NaNIsEqualOnlyInASharedCell) {
  using E = typename TestFixture::E;
  TypeParam withNaN;
  withNaN.Append(1).Append(std::numeric_limits<E>::quiet_NaN());
  cow_List<TypeParam> a;
  a.Append(withNaN);
  cow_List<TypeParam> copied;
  copied.Append(a.ConstGet(0));
  cow_List<TypeParam> rebuilt;
  rebuilt.Append(TypeParam().Append(1).Append(std::numeric_limits<E>::quiet_NaN()));
  EXPECT_TRUE(a.IsEqual(a));
  EXPECT_TRUE(a.IsEqual(copied)) << "the inner cells are shared";
  EXPECT_FALSE(a.IsEqual(rebuilt));
  EXPECT_EQ(a.FindMember(withNaN), 0);
  EXPECT_EQ(a.FindMember(rebuilt.ConstGet(0)), -1);
}

TYPED_TEST(ListOfLists, SearchAndDifferenceCompareWholeInnerLists) {
  auto in = [](std::initializer_list<double> v) { return TestFixture::In(v); };
  auto out = [](std::initializer_list<TypeParam> v) { return TestFixture::Out(v); };
  // The pair 1, 2 stands at index 1 and again at index 3, so the search must report the first.
  cow_List<TypeParam> l = out({in({5}), in({1, 2}), in({}), in({1, 2})});
  struct Case {
    TypeParam v;
    int index;
  };
  const Case cases[] = {{in({1, 2}), 1}, {in({}), 2}, {in({5}), 0}, {in({1}), -1}, {in({1, 2, 3}), -1}, {in({2, 1}), -1}};
  for (Case const& c : cases) {
    EXPECT_EQ(l.FindMember(c.v), c.index);
    EXPECT_EQ(l.IsMember(c.v), c.index >= 0);
  }
  EXPECT_EQ(out({}).FindMember(in({})), -1);

  // Difference drops the elements found in the other list and keeps duplicates among the rest.
  EXPECT_TRUE(out({in({1}), in({1}), in({2})}).Difference(out({in({2})})).IsEqual(out({in({1}), in({1})})));
  // Only the first match goes, leaving the later 1, 2 in place. Of the two conditional appends
  // below, 5 is already present and 6 is added.
  l.RemoveMember(in({1, 2}));
  EXPECT_TRUE(l.IsEqual(out({in({5}), in({}), in({1, 2})})));
  l.AppendUnlessMember(in({5})).AppendUnlessMember(in({6}));
  EXPECT_TRUE(l.IsEqual(out({in({5}), in({}), in({1, 2}), in({6})})));
}

TYPED_TEST(ListOfLists, WritingAnElementLeavesEveryOtherHolderAlone) {
  TypeParam const held = TestFixture::In({1, 2, 3});
  cow_List<TypeParam> a;
  for (int k = 0; k < 40; ++k) a.Append(held);  // more than one block
  // Forty elements and held itself share one set of contents.
  EXPECT_EQ(cow_ListProbe::ShareCount(held), 41);
  cow_List<TypeParam> b = a;
  // Two levels are unshared here: b needs its own outer cells, and the element written needs its
  // own contents. Elements 0 and 39 lie in different blocks, so both ends of the outer list are
  // covered.
  b.Get(0).Append(4);
  b.Get(39).RemoveIndex(0);
  EXPECT_EQ(b.ConstGet(0).Length(), 4);
  EXPECT_EQ(b.ConstGet(39).Length(), 2);
  EXPECT_EQ(a.ConstGet(0).Length(), 3);
  EXPECT_EQ(a.ConstGet(39).Length(), 3);
  EXPECT_EQ(held.Length(), 3);
  EXPECT_EQ(cow_ListProbe::Table(a.ConstGet(1)), cow_ListProbe::Table(held)) << "untouched elements still share";

  // The table is remembered before Pop so that the popped list can be shown to share it rather
  // than hold a rebuilt copy.
  void const* const lastTable = cow_ListProbe::Table(b.ConstGet(39));
  TypeParam const popped = b.Pop();
  EXPECT_EQ(b.Length(), 39);
  EXPECT_EQ(cow_ListProbe::Table(popped), lastTable) << "the popped list shares the element's contents";
  EXPECT_EQ(popped.Length(), 2);

  int n = -1;
  // The caller owns the returned array and frees it with delete[]. Its elements are lists that
  // still share their contents with held.
  TypeParam* array = a.GetCArray(n);
  ASSERT_EQ(n, 40);
  EXPECT_EQ(cow_ListProbe::Table(array[7]), cow_ListProbe::Table(held));
  delete[] array;
  cow_List<TypeParam> const empty;
  // For an empty list n must be overwritten with 0, and the result can still be passed to
  // delete[].
  array = empty.GetCArray(n);
  EXPECT_EQ(n, 0);
  delete[] array;

  // Every holder of the outer lists gone: each inner share released once.
  a.Resize(0);
  b.Resize(0);
  // The popped list is still alive, but it got contents of its own when element 39 was written, so
  // held is the last holder of the original.
  EXPECT_EQ(cow_ListProbe::ShareCount(held), 1);
  EXPECT_EQ(held.Length(), 3);
}

using Tree = cow_Btree<int, int>;

TEST(ListOfTrees, ElementsShareNodesAndPopHandsTheTreeOver) {
  cow_Btree<int, int> const tree = Sample<Tree>::Make(3);
  cow_List<cow_Btree<int, int>> l;
  l.Append(tree);
  cow_List<cow_Btree<int, int>> const copy = l;
  EXPECT_EQ(cow_BtreeProbe::Root(l.ConstGet(0)), cow_BtreeProbe::Root(tree));
  // The two holders are tree and the single list element. The copied list adds none, because it
  // shares the block in which that element lies.
  EXPECT_EQ(cow_BtreeProbe::RootShares(tree), 2u);

  // Sample 3 has keys 3 to 6, so -5 is new and the element grows from 4 entries to 5, while the
  // copy must keep 4.
  l.Get(0).InsertUnlessMember(-5, 5);
  EXPECT_EQ(Entries(l.ConstGet(0)).size(), Entries(tree).size() + 1);
  EXPECT_TRUE(Sample<Tree>::Same(copy.ConstGet(0), tree));

  cow_Btree<int, int> const popped = l.Pop();
  EXPECT_EQ(l.Length(), 0);
  EXPECT_EQ(Entries(popped).size(), Entries(tree).size() + 1);
  cow_List<cow_Btree<int, int>> more = copy;
  // Fill brings the list from 1 element to 20, the insertion makes 21 and the removal leaves 20,
  // with popped moved to index 0.
  more.Fill(20, tree).InsertIndex(1, popped).RemoveIndex(0);
  EXPECT_EQ(more.Length(), 20);
  EXPECT_EQ(cow_BtreeProbe::Root(more.ConstGet(0)), cow_BtreeProbe::Root(popped));
  EXPECT_EQ(cow_BtreeProbe::Root(more.Last()), cow_BtreeProbe::Root(tree));
  int n = 0;
  // The slice covers indexes 1 to 3 and is a temporary that ends with this statement, so the
  // array's trees must hold shares of their own.
  cow_Btree<int, int>* array = more.Slice(1, 4).GetCArray(n);
  ASSERT_EQ(n, 3);
  for (int k = 0; k < n; ++k) EXPECT_TRUE(Sample<Tree>::Same(array[k], tree));
  delete[] array;
}

}  // namespace
