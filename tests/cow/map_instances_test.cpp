// Every exported map instance, by key kind: insertion, lookup, writes that
// stay out of earlier copies, removal, the plain and sorted walks and the
// key and value lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_Map.h"
#include "cow/cow_MapUtils.h"
#include "instance_samples.h"
#include "list_probe.h"

namespace {

// Runs one script of map operations over many pairs of key and value types. CheckMap fills a map
// from Sample, keeps a copy, changes the original and checks both, then compares the plain walk,
// the key and value lists and the sorted walk. The typed suites each fix a key type and pass in
// the value types one by one, so a type added there needs a Sample with Make and Same. The last
// two tests cover maps of lists, where the map and each stored list are shared separately.
template <class K, class V>
void CheckMap() {
  using KS = Sample<K>;
  using VS = Sample<V>;
  constexpr int n = 60;
  cow_Map<K, V> m;
  for (int i = 0; i < n; ++i) ASSERT_TRUE(m.Insert(KS::Make(i), VS::Make(i)));
  ASSERT_EQ(m.Length(), n);
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(m.IsMember(KS::Make(i))) << i;
    ASSERT_TRUE(VS::Same(m.ConstGet(KS::Make(i)), VS::Make(i))) << i;
  }
  EXPECT_FALSE(m.IsMember(KS::Make(n)));

  // Writes after a copy: replacing a value, writing through Get, removing.
  cow_Map<K, V> const before = m;
  // Key 3 is already present, so Insert replaces its value, still returns true and leaves the
  // length at 60.
  EXPECT_TRUE(m.Insert(KS::Make(3), VS::Make(1000)));
  EXPECT_EQ(m.Length(), n);
  m.Get(KS::Make(4)) = VS::Make(1001);
  // Takes out the 30 even keys, the rewritten key 4 among them. Key 3 is odd, so its new value
  // survives to be checked.
  for (int i = 0; i < n; i += 2) EXPECT_TRUE(m.Remove(KS::Make(i)));
  EXPECT_FALSE(m.Remove(KS::Make(0)));
  EXPECT_EQ(m.Length(), n / 2);
  EXPECT_TRUE(VS::Same(m.ConstGet(KS::Make(3)), VS::Make(1000)));
  for (int i = 1; i < n; i += 2) {
    if (i != 3) {
      EXPECT_TRUE(VS::Same(m.ConstGet(KS::Make(i)), VS::Make(i))) << i;
    }
  }
  for (int i = 0; i < n; i += 2) EXPECT_FALSE(m.IsMember(KS::Make(i)));
  ASSERT_EQ(before.Length(), n);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(VS::Same(before.ConstGet(KS::Make(i)), VS::Make(i))) << i;

  // The plain walk meets every entry once; keys and values are parallel to it.
  std::vector<int> seen;
  cow_ConstMapIterator<K, V> it(before);
  for (it.First(); !it.IsDone(); it.Next()) {
    int found = -1;
    // Finds the sample index by trying all 60 with Same, so the walk's order does not matter. This
    // relies on the sample keys being distinct.
    for (int i = 0; i < n && found < 0; ++i)
      if (KS::Same(it.CurrentKey(), KS::Make(i))) found = i;
    ASSERT_GE(found, 0);
    EXPECT_TRUE(VS::Same(it.CurrentValue(), VS::Make(found)));
    seen.push_back(found);
  }
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), size_t(n));
  // 60 indices from 0 to 59 with no two equal mean that each entry was met exactly once.
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());

  cow_List<K> const keys = cow_MapUtils<K, V>::cow_Keys(before);
  cow_List<V> const values = cow_MapUtils<K, V>::cow_Values(before);
  ASSERT_EQ(keys.Length(), n);
  ASSERT_EQ(values.Length(), n);
  // Position k of the values must belong to position k of the keys, whatever order the two lists
  // come in.
  for (int k = 0; k < n; ++k) EXPECT_TRUE(VS::Same(values.ConstGet(k), before.ConstGet(keys.ConstGet(k))));

  // Maps with unsigned int keys skip the sorted walk. It runs over the changed map and not the
  // copy, hence 30 entries.
  if constexpr (!std::is_same_v<K, unsigned int>) {
    cow_ConstMapSortedIt<K, V> sorted(m);
    int count = 0;
    std::vector<K> order;
    for (sorted.First(); !sorted.IsDone(); sorted.Next(), ++count) order.push_back(sorted.CurrentKey());
    EXPECT_EQ(count, n / 2);
    for (size_t k = 1; k < order.size(); ++k) EXPECT_TRUE(order[k - 1] < order[k]) << k;
  }
}

template <class V>
struct IntKeyMap : testing::Test {};
using IntKeyValues = testing::Types<int, unsigned int, float, double, cow_String, omi_BlkBitVect, cow_FixedArray<int>,
                                    cow_FixedArray<double>, cow_List<int>, cow_List<float>, cow_List<cow_String>>;
TYPED_TEST_SUITE(IntKeyMap, IntKeyValues);
TYPED_TEST(IntKeyMap, BehavesAsAMap) { CheckMap<int, TypeParam>(); }

template <class V>
struct UintKeyMap : testing::Test {};
using UintKeyValues = testing::Types<int, unsigned int, atr_String, cow_String>;
TYPED_TEST_SUITE(UintKeyMap, UintKeyValues);
TYPED_TEST(UintKeyMap, BehavesAsAMap) { CheckMap<unsigned int, TypeParam>(); }

template <class V>
struct StringKeyMap : testing::Test {};
using StringKeyValues =
    testing::Types<int, unsigned int, float, double, cow_String, atr_String, cow_List<int>, cow_List<float>,
                   cow_List<double>, cow_List<cow_String>, cow_FixedArray<double>>;
TYPED_TEST_SUITE(StringKeyMap, StringKeyValues);
TYPED_TEST(StringKeyMap, BehavesAsAMap) { CheckMap<cow_String, TypeParam>(); }

TEST(MapOfLists, ChangingAValueThroughGetLeavesAnEarlierCopyAlone) {
  cow_Map<cow_String, cow_List<int>> m;
  m.Insert("a", Sample<cow_List<int>>::Make(2));
  cow_Map<cow_String, cow_List<int>> const copy = m;
  m.Get("a").Append(99);
  // The sample list has three elements, so the append makes four. Get has to separate the map's
  // entry from the copy, and Append the list inside it, or the copy would see the 99 too.
  EXPECT_EQ(m.ConstGet("a").Length(), 4);
  EXPECT_EQ(m.ConstGet("a").Last(), 99);
  EXPECT_TRUE(Sample<cow_List<int>>::Same(copy.ConstGet("a"), Sample<cow_List<int>>::Make(2)));
}

TEST(MapOfLists, ValueListsShareTheStoredListsUntilOneIsWritten) {
  cow_Map<cow_String, cow_List<cow_String>> m;
  for (int i = 0; i < 5; ++i) m.Insert(Sample<cow_String>::Make(i), Sample<cow_List<cow_String>>::Make(i));
  cow_List<cow_List<cow_String>> values = cow_MapUtils<cow_String, cow_List<cow_String>>::cow_Values(m);
  cow_List<cow_String> const keys = cow_MapUtils<cow_String, cow_List<cow_String>>::cow_Keys(m);
  ASSERT_EQ(values.Length(), 5);
  for (int k = 0; k < 5; ++k) {
    cow_List<cow_String> const& stored = m.ConstGet(keys.ConstGet(k));
    EXPECT_EQ(cow_ListProbe::Table(values.ConstGet(k)), cow_ListProbe::Table(stored)) << "shares the inner table";
    EXPECT_EQ(values.ConstGet(k).ConstGet(0).GetRep(), stored.ConstGet(0).GetRep()) << "and its strings";
  }
  int const length = m.ConstGet(keys.ConstGet(0)).Length();
  values.Get(0).Append("extra");
  EXPECT_EQ(values.ConstGet(0).Length(), length + 1);
  // Both lists are parallel, so the first key leads to the stored list that the first value shared
  // its table with. The append had to move that value to a table of its own, or the stored list
  // would have grown too.
  EXPECT_EQ(m.ConstGet(keys.ConstGet(0)).Length(), length);
}

}  // namespace
