// Every exported tree instance, by key kind: insertion unless present, key
// order in both directions, default values, copies that keep their
// entries, removal, and the key and value lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "btree_probe.h"
#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_BtreeUtils.h"
#include "instance_samples.h"
#include "vessik/atr_NaturalOrder.h"

namespace {

// Runs one pair of key and value types through insertion, lookup, both walks, copying, removal and
// the list helpers. Sample supplies the data, so its Make must give distinct keys for the numbers
// 0 to 80. The return type is void because the ASSERT macros leave with a plain return; later
// steps build on earlier ones, so a failed ASSERT ends the whole check.
template <class K, class V>
void CheckTree() {
  using KS = Sample<K>;
  using VS = Sample<V>;
  // Numbers 0 to 79 are stored, which leaves Make(80) as the absent key in the lookups below.
  constexpr int n = 80;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // The fixed seed gives the same insertion order on each run with a given standard library, so a
  // failure can be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  cow_Btree<K, V> t;
  for (int i : order) ASSERT_TRUE(t.InsertUnlessMember(KS::Make(i), VS::Make(i)));
  // Key 5 is already present, so the call must return false; the next line tells the kept Make(5)
  // from the refused Make(500).
  EXPECT_FALSE(t.InsertUnlessMember(KS::Make(5), VS::Make(500)));
  EXPECT_TRUE(VS::Same(t.ConstGet(KS::Make(5)), VS::Make(5)));
  EXPECT_TRUE(VS::Same(t.ConstGet(KS::Make(n)), V())) << "an absent key gives the default";
  EXPECT_EQ(t.ConstFind(KS::Make(n)), nullptr);
  ASSERT_NE(t.ConstFind(KS::Make(7)), nullptr);
  EXPECT_TRUE(VS::Same(t.ConstFind(KS::Make(7))->ConstGetValue(), VS::Make(7)));

  // Ascending forwards, descending backwards, every entry with its value.
  std::vector<K> forward, backward;
  cow_BtreeIterator<K, V> it(t);
  for (it.First(); !it.IsDone(); it.Next()) {
    forward.push_back(it.CurrentKey());
    EXPECT_TRUE(VS::Same(it.CurrentValue(), t.ConstGet(it.CurrentKey())));
  }
  // Last restarts the same iterator after the forward walk has run it off the end.
  for (it.Last(); !it.IsDone(); it.Previous()) backward.push_back(it.CurrentKey());
  ASSERT_EQ(forward.size(), size_t(n));
  std::reverse(backward.begin(), backward.end());
  for (int k = 0; k < n; ++k) EXPECT_TRUE(KS::Same(forward[k], backward[k])) << k;
  // Compare is positive when its second argument sorts later. Order is checked through it and not
  // through the sample numbers, because text keys need not sort as their numbers do.
  for (int k = 1; k < n; ++k) EXPECT_GT(cow_BtreeKeyOrder<K>::Compare(forward[k - 1], forward[k]), 0) << k;

  // A copy keeps its entries while the original loses half of them.
  cow_Btree<K, V> copy(t);
  cow_Btree<K, V> assigned;
  assigned = t;
  // Removes 0, 2, ..., 78, which is 40 of the 80 entries. Both copies were made beforehand and
  // must still hold all 80, although they started out with the same contents as t.
  for (int i = 0; i < n; i += 2) EXPECT_TRUE(t.Remove(KS::Make(i)));
  EXPECT_FALSE(t.Remove(KS::Make(0)));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(t.IsMember(KS::Make(i)), i % 2 == 1) << i;
    EXPECT_TRUE(VS::Same(copy.ConstGet(KS::Make(i)), VS::Make(i))) << i;
    EXPECT_TRUE(assigned.IsMember(KS::Make(i))) << i;
  }
  EXPECT_EQ(cow_BtreeProbe::Count(t), n / 2);

  // The lists come from copy, not t, so they still have 80 elements and can be compared index by
  // index with forward, which was filled before the removals.
  cow_List<K> const keys = cow_BtreeUtils<K, V>::cow_Keys(copy);
  cow_List<V> const values = cow_BtreeUtils<K, V>::cow_Values(copy);
  ASSERT_EQ(keys.Length(), n);
  ASSERT_EQ(values.Length(), n);
  for (int k = 0; k < n; ++k) {
    EXPECT_TRUE(KS::Same(keys.ConstGet(k), forward[k]));
    EXPECT_TRUE(VS::Same(values.ConstGet(k), copy.ConstGet(forward[k])));
  }
}

// The fixture holds no state. Its parameter only carries the value type into the typed test, while
// the key type is fixed in the test body.
template <class V>
struct IntKeyTree : testing::Test {};
using IntKeyTreeValues = testing::Types<int, double, cow_List<int>>;
TYPED_TEST_SUITE(IntKeyTree, IntKeyTreeValues);
TYPED_TEST(IntKeyTree, BehavesAsAnOrderedMap) { CheckTree<int, TypeParam>(); }

template <class V>
struct FloatKeyTree : testing::Test {};
TYPED_TEST_SUITE(FloatKeyTree, testing::Types<int>);
TYPED_TEST(FloatKeyTree, BehavesAsAnOrderedMap) { CheckTree<float, TypeParam>(); }

template <class V>
struct AtrStringKeyTree : testing::Test {};
TYPED_TEST_SUITE(AtrStringKeyTree, testing::Types<cow_List<atr_String>>);
TYPED_TEST(AtrStringKeyTree, BehavesAsAnOrderedMap) { CheckTree<atr_String, TypeParam>(); }

template <class V>
struct StringKeyTree : testing::Test {};
using StringKeyTreeValues = testing::Types<int, unsigned int, float, cow_String, cow_Btree<int, int>,
                                           cow_FixedArray<int>, cow_List<int>, cow_List<cow_String>>;
TYPED_TEST_SUITE(StringKeyTree, StringKeyTreeValues);
TYPED_TEST(StringKeyTree, BehavesAsAnOrderedMap) { CheckTree<cow_String, TypeParam>(); }

// The lookups run on empty temporary trees. The extra parentheses keep the comma between template
// arguments from being read as a separator of macro arguments.
TEST(TreeDefaults, AbsentKeysGiveTheInstancesDefault) {
  EXPECT_EQ((cow_Btree<int, int>().ConstGet(1)), 0);
  EXPECT_EQ((cow_Btree<int, double>().ConstGet(1)), 0.0);
  EXPECT_EQ((cow_Btree<float, int>().ConstGet(1.5f)), 0);
  EXPECT_EQ((cow_Btree<cow_String, float>().ConstGet("x")), 0.0f);
  EXPECT_EQ((cow_Btree<cow_String, unsigned int>().ConstGet("x")), 0u);
  EXPECT_EQ((cow_Btree<cow_String, cow_String>().ConstGet("x").Length()), 0);
  EXPECT_EQ((cow_Btree<int, cow_List<int>>().ConstGet(1).Length()), 0);
  EXPECT_EQ((cow_Btree<cow_String, cow_List<cow_String>>().ConstGet("x").Length()), 0);
  EXPECT_EQ((cow_Btree<atr_String, cow_List<atr_String>>().ConstGet("x").Length()), 0);
  EXPECT_TRUE((Entries(cow_Btree<cow_String, cow_Btree<int, int>>().ConstGet("x")).empty()));
  // Held in a named array because the temporary tree is destroyed at the end of this statement.
  // The size is asserted before the loop reads elements 0 to 9.
  cow_FixedArray<int> const tenZeros = cow_Btree<cow_String, cow_FixedArray<int>>().ConstGet("x");
  ASSERT_EQ(tenZeros.ConstGet().m_Size, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tenZeros.ConstGet().m_Data[i], 0);
}

// 0.0f and -0.0f compare equal, so the second insertion meets a present key and the value stays 1.
// NaN is unequal even to itself and has no place in an order, so it must be refused although no
// equal key is stored.
TEST(TreeKeyOrders, FloatKeysMergeEqualValuesAndRefuseNaN) {
  cow_Btree<float, int> t;
  EXPECT_TRUE(t.InsertUnlessMember(0.0f, 1));
  EXPECT_FALSE(t.InsertUnlessMember(-0.0f, 2));
  EXPECT_FALSE(t.InsertUnlessMember(std::nanf(""), 3));
  EXPECT_FALSE(t.IsMember(std::nanf("")));
  EXPECT_EQ(t.ConstGet(-0.0f), 1);
}

// Byte order for atr_String keys whatever the flag; cow_String keys follow it.
TEST(TreeKeyOrders, ByteWiseAndStringKeysPartOnlyUnderNaturalOrder) {
  struct Case {
    int natural;
    char const* atrOrder;
    char const* cowOrder;
  };
  // By bytes "a10" comes before "a2", since '1' is below '2'; natural order reads the digits as
  // numbers and puts 2 before 10. Only the cow_String column changes between the rows.
  const Case cases[] = {{0, "a10 a2 b", "a10 a2 b"}, {1, "a10 a2 b", "a2 a10 b"}};
  for (Case const& c : cases) {
    // Set before the trees are filled: cow_String keys are placed by the flag's order, so
    // switching it on a filled tree could leave its keys out of order.
    atr_setNaturalOrder(c.natural);
    cow_Btree<atr_String, cow_List<atr_String>> byBytes;
    cow_Btree<cow_String, int> byFlag;
    // Inserted in an order that matches none of the expected ones, so the result must come from
    // the comparison.
    for (char const* k : {"b", "a2", "a10"}) {
      byBytes.InsertUnlessMember(k, cow_List<atr_String>());
      byFlag.InsertUnlessMember(k, 0);
    }
    std::string atrOrder, cowOrder;
    for (auto const& e : Entries(byBytes)) atrOrder += std::string(atrOrder.empty() ? "" : " ") + e.first.c_str();
    for (auto const& e : Entries(byFlag)) cowOrder += std::string(cowOrder.empty() ? "" : " ") + e.first.c_str();
    EXPECT_EQ(atrOrder, c.atrOrder) << c.natural;
    EXPECT_EQ(cowOrder, c.cowOrder) << c.natural;
  }
  // The setting outlives this test, so it goes back to 0 for later ones. The loop uses only EXPECT
  // checks, so a mismatch does not skip this line.
  atr_setNaturalOrder(0);
}

TEST(TreeOfTrees, ValueListsShareNodesAndWritesStayInTheirOwnTree) {
  cow_Btree<cow_String, cow_Btree<int, int>> t;
  for (int i = 0; i < 4; ++i) t.InsertUnlessMember(Sample<cow_String>::Make(i), Sample<cow_Btree<int, int>>::Make(i + 3));
  cow_List<cow_Btree<int, int>> values = cow_BtreeUtils<cow_String, cow_Btree<int, int>>::cow_Values(t);
  cow_List<cow_String> const keys = cow_BtreeUtils<cow_String, cow_Btree<int, int>>::cow_Keys(t);
  ASSERT_EQ(values.Length(), 4);
  // Equal root pointers prove that the list elements refer to the stored trees' nodes instead of
  // duplicates. Keys and values are parallel, so index k names the same entry in both.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(cow_BtreeProbe::Root(values.ConstGet(k)), cow_BtreeProbe::Root(t.ConstGet(keys.ConstGet(k))));
  std::vector<std::pair<int, int>> const stored = Entries(t.ConstGet(keys.ConstGet(0)));
  // Get hands out a writable element whose nodes are still shared with t. Inserting the new key -1
  // must give the element nodes of its own: it grows by one entry while the tree inside t still
  // equals the saved list.
  EXPECT_TRUE(values.Get(0).InsertUnlessMember(-1, -1));
  EXPECT_EQ(Entries(values.ConstGet(0)).size(), stored.size() + 1);
  EXPECT_EQ(Entries(t.ConstGet(keys.ConstGet(0))), stored);

  // The caller owns the tree that Copy returns, hence the unique_ptr. It starts out on the same
  // root node as t.
  std::unique_ptr<cow_Btree<cow_String, cow_Btree<int, int>>> heap(t.Copy());
  EXPECT_EQ(cow_BtreeProbe::Root(*heap), cow_BtreeProbe::Root(t));
}

}  // namespace
