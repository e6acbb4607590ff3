// Map iterators: node order, snapshots, removal during a walk, sorted order
// and the key and value lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_Map.h"
#include "cow/cow_MapUtils.h"
#include "map_test_support.h"

namespace {

// The iterator gives a node before its children and child 0's subtree before child 1's. The key's
// bit at a node's depth, lowest bit first, picks the child: 3 and 7 are odd, so both go under
// child 1 of 5, and 7 passes on below 3 by its second bit.
TEST(MapIterator, VisitsNodesInPreOrderChildZeroFirst) {
  cow_Map<int, int> m;
  for (int k : {5, 3, 7}) m.Insert(k, k);
  cow_ConstMapIterator<int, int> it(m);
  EXPECT_EQ(Walk(it), "5,3,7");
  m.Remove(5);
  // A second iterator is needed, because the first still holds the tree from before the removal.
  cow_ConstMapIterator<int, int> after(m);
  EXPECT_EQ(Walk(after), "3,7");

  // Here nodes have both children. 5 is binary 101: bit 0 leads to node 1 and bit 1 is 0, so 5
  // becomes child 0 there and is walked before 3, although it was inserted later.
  cow_Map<int, int> n;
  for (int k : {4, 2, 6, 1, 3, 5, 7}) n.Insert(k, k);
  ASSERT_EQ(ShapeOf(n), "4(2(,6),1(5,3(,7)))");
  cow_ConstMapIterator<int, int> nit(n);
  EXPECT_EQ(Walk(nit), "4,2,6,1,5,3,7");
}

TEST(MapIterator, EmptyMapIsDoneAtOnceAndNextAtTheEndChangesNothing) {
  cow_Map<cow_String, int> m;
  cow_ConstMapIterator<cow_String, int> it(m);
  EXPECT_TRUE(it.IsDone());
  it.First();
  EXPECT_TRUE(it.IsDone());
  using Utils = cow_MapUtils<cow_String, int>;
  EXPECT_EQ(Utils::cow_Keys(m).Length(), 0);
  EXPECT_EQ(Utils::cow_Values(m).Length(), 0);

  m.Insert("k", 1);
  cow_ConstMapIterator<cow_String, int> one(m);
  one.First();
  one.Next();
  // The first Next leaves the only entry; this one runs at the end and must not move the iterator
  // out of its done state.
  one.Next();
  EXPECT_TRUE(one.IsDone());
  one.First();
  ASSERT_FALSE(one.IsDone());
  EXPECT_EQ(one.CurrentKey(), "k");
}

TEST(MapIterator, WalksTheMapAsItWasWhenConstructed) {
  cow_Map<int, int> m;
  for (int k : {4, 2, 6}) m.Insert(k, k);
  cow_ConstMapIterator<int, int> it(m);
  // A new key, a removed root and a write through a reference: the map has to copy the nodes it
  // changes, since the iterator still shares them.
  m.Insert(9, 9);
  m.Remove(4);
  m.Get(6) = 60;
  EXPECT_EQ(Walk(it), "4,2,6");
  it.First();
  it.Next();
  it.Next();
  EXPECT_EQ(it.CurrentValue(), 6);
  EXPECT_EQ(m.Length(), 3);
  EXPECT_FALSE(m.IsMember(4));
  EXPECT_EQ(m.ConstGet(6), 60);
}

TEST(MapIterator, RemovingEachVisitedKeyEmptiesTheMapAndSeesEveryEntryOnce) {
  cow_Map<cow_String, cow_String> m;
  std::set<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    cow_String k(i * 7919);
    m.Insert(k, k);
    keys.insert(k.c_str());
  }
  // A multiset keeps repeats, so an entry visited twice would show up as a difference; a set would
  // hide it.
  std::multiset<std::string> seen;
  cow_ConstMapIterator<cow_String, cow_String> it(m);
  for (it.First(); !it.IsDone(); it.Next()) {
    seen.insert(it.CurrentKey().c_str());
    EXPECT_EQ(it.CurrentValue(), it.CurrentKey());
    // The iterator keeps its own share of the tree, so the removed node stays readable and Next
    // goes on from the old nodes.
    EXPECT_TRUE(m.Remove(it.CurrentKey()));
  }
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.Length(), 0);
  EXPECT_EQ(seen, std::multiset<std::string>(keys.begin(), keys.end()));
}

TEST(MapSortedIterator, IntKeysAscendAsSignedValuesWhateverTheInsertionOrder) {
  std::vector<int> keys = {-1, 0, 1, INT32_MIN, INT32_MAX};
  // next_permutation returns false when it wraps round to ascending order, so only a sorted start
  // covers all 120 orders.
  std::sort(keys.begin(), keys.end());
  do {
    cow_Map<int, cow_String> m;
    for (int k : keys) m.Insert(k, cow_String(k));
    cow_ConstMapSortedIt<int, cow_String> it(m);
    EXPECT_EQ(Walk(it), "-2147483648,-1,0,1,2147483647");
  } while (std::next_permutation(keys.begin(), keys.end()));
}

TEST(MapSortedIterator, StringKeysSortInByteOrder) {
  cow_Map<cow_String, cow_String> m;
  // Bytes rank as unsigned values: B is 66, a is 97 and \xe9 is 233. The empty key sorts first,
  // hence the leading comma in the expected text.
  for (char const* k : {"b", "B", "a", "\xe9", "", "ab"}) m.Insert(k, k);
  cow_ConstMapSortedIt<cow_String, cow_String> it(m);
  EXPECT_EQ(Walk(it), ",B,a,ab,b,\xe9");
  it.First();  // sorts again, same result
  EXPECT_EQ(Walk(it), ",B,a,ab,b,\xe9");
}

// The array entries the compare functions get point at node pointers.
TEST(MapSortedIterator, CompareFunctionsOrderNodeArrayEntries) {
  using Node = cow_MapNode<cow_String, cow_String>;
  using It = cow_ConstMapSortedIt<cow_String, cow_String>;
  Node b("b", ""), a("a", ""), nul(cow_String("a\0z", 3), "");
  Node const* pa = &a;
  Node const* pb = &b;
  Node const* pn = &nul;
  EXPECT_EQ(It::AscSortCmp(&pa, &pb), -1);
  EXPECT_EQ(It::AscSortCmp(&pb, &pa), 1);
  EXPECT_EQ(It::AscSortCmp(&pa, &pn), 0);  // equal up to the NUL
  EXPECT_EQ(It::DescSortCmp(&pa, &pb), 1);
  EXPECT_EQ(It::DescSortCmp(&pb, &pa), -1);
  EXPECT_EQ(It::DescSortCmp(&pn, &pa), 0);
  // Three of these four entries compare equal and qsort promises no order among equals, so only
  // the first place is certain.
  Node const* entries[] = {pa, pn, pb, pa};
  std::qsort(entries, 4, sizeof entries[0], &It::DescSortCmp);
  EXPECT_EQ(entries[0], pb);
}

TEST(MapUtils, KeysAndValuesComeOutParallelInIteratorOrder) {
  cow_Map<int, int> m;
  for (int k : {4, 2, 6}) m.Insert(k, k * 11);
  cow_List<int> const keys = cow_MapUtils<int, int>::cow_Keys(m);
  cow_List<int> const values = cow_MapUtils<int, int>::cow_Values(m);
  ASSERT_EQ(keys.Length(), 3);
  ASSERT_EQ(values.Length(), 3);
  int const expected[] = {4, 2, 6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(keys.ConstGet(i), expected[i]);
    EXPECT_EQ(values.ConstGet(i), expected[i] * 11);
  }

  cow_Map<cow_String, cow_String> s;
  for (char const* k : {"x", "y", "z", "w"}) s.Insert(k, cow_String(k) + "!");
  cow_List<cow_String> const sk = cow_MapUtils<cow_String, cow_String>::cow_Keys(s);
  cow_List<cow_String> const sv = cow_MapUtils<cow_String, cow_String>::cow_Values(s);
  ASSERT_EQ(sk.Length(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sv.ConstGet(i), sk.ConstGet(i) + "!");
}

}  // namespace
