// Map values: empty maps, replacing values, copies isolated from each
// other's writes, string key equality, and the process end on absent keys.
#include <gtest/gtest.h>

#include <string>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"
#include "map_test_support.h"

namespace {

TEST(MapBasics, EmptyMapAndFirstInsert) {
  cow_Map<int, int> m;
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.Length(), 0);
  EXPECT_FALSE(m.IsMember(0));
  EXPECT_FALSE(m.Remove(0));
  EXPECT_TRUE(m.Insert(7, 70));
  EXPECT_EQ(ShapeOf(m), "7");
  EXPECT_EQ(m.Length(), 1);
  EXPECT_TRUE(m.Remove(7));
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_TRUE(m.Insert(8, 80));  // as on a new map
  EXPECT_EQ(ShapeOf(m), "8");
  EXPECT_EQ(m.ConstGet(8), 80);
}

TEST(MapBasics, InsertOfAPresentKeyAssignsAndKeepsTheStoredKey) {
  cow_Map<cow_String, cow_String> m;
  cow_String const first("key");
  m.Insert(first, "one");
  m.Insert(cow_String("other"), "x");
  cow_String const second("key");  // same text, its own representation
  ASSERT_NE(first.GetRep(), second.GetRep());
  EXPECT_TRUE(m.Insert(second, "two"));
  EXPECT_EQ(m.Length(), 2);
  EXPECT_EQ(m.ConstGet(first), "two");
  cow_ConstMapIterator<cow_String, cow_String> it(m);
  it.First();
  EXPECT_EQ(it.CurrentKey().GetRep(), first.GetRep());
}

TEST(MapBasics, GetWritesThroughAndReadsNeverUnshare) {
  cow_Map<int, cow_String> a;
  for (int k : {5, 3, 7}) a.Insert(k, cow_String(k));
  a.Get(7) = "seven";
  EXPECT_EQ(a.ConstGet(7), "seven");
  cow_Map<int, cow_String> b(a);
  EXPECT_EQ(&b.ConstGet(7), &a.ConstGet(7));  // shared node
  EXPECT_TRUE(b.IsMember(3));
  EXPECT_EQ(&b.ConstGet(7), &a.ConstGet(7));
  b.Get(7);  // unshares the path 5, 3, 7
  EXPECT_NE(&b.ConstGet(7), &a.ConstGet(7));
}

// Each write on one side of a copy leaves the other side as it was.
TEST(MapBasics, CopiesAreIsolatedFromWritesOnEitherSide) {
  using Map = cow_Map<int, int>;
  struct Write {
    char const* name;
    void (*apply)(Map&);
  } const writes[] = {
      {"insert new", [](Map& m) { m.Insert(100, 1); }},
      {"insert present", [](Map& m) { m.Insert(3, -3); }},
      {"remove leaf", [](Map& m) { m.Remove(7); }},
      {"remove root", [](Map& m) { m.Remove(5); }},
      {"write through Get", [](Map& m) { m.Get(7) = -7; }},
  };
  auto fresh = [] {
    Map m;
    for (int k : {5, 3, 7, 4, 2, 6}) m.Insert(k, k);
    return m;
  };
  std::string const expected = ShapeOf(fresh());
  for (auto const& w : writes) {
    for (bool writeOriginal : {false, true}) {
      Map a = fresh();
      Map b;
      b = a;
      w.apply(writeOriginal ? a : b);
      Map const& untouched = writeOriginal ? b : a;
      EXPECT_EQ(ShapeOf(untouched), expected) << w.name;
      EXPECT_EQ(untouched.Length(), 6) << w.name;
      for (int k : {5, 3, 7, 4, 2, 6}) EXPECT_EQ(untouched.ConstGet(k), k) << w.name;
    }
  }
}

TEST(MapBasics, RemoveOfAnAbsentKeyCopiesNothing) {
  cow_Map<int, int> a;
  for (int k : {5, 3, 7}) a.Insert(k, k);
  cow_Map<int, int> b(a);
  EXPECT_FALSE(b.Remove(9));
  EXPECT_EQ(&a.ConstGet(7), &b.ConstGet(7));
}

TEST(MapStringKeys, NoRepresentationAndEmptyTextAreOneKey) {
  cow_Map<cow_String, int> m;
  m.Insert(cow_String(), 1);
  cow_String empty("x");
  empty.erase(0);
  ASSERT_NE(empty.GetRep(), nullptr);
  m.Insert(empty, 2);
  EXPECT_EQ(m.Length(), 1);
  EXPECT_EQ(m.ConstGet(cow_String()), 2);
}

// "ab" and "ab\0c" are equal keys (texts compare up to the NUL) but branch
// apart below "s": each gets a node; "ab\0e" meets "ab\0c" and assigns there.
TEST(MapStringKeys, KeysEqualUpToANulShareANodeOnlyWhereTheirWalksMeet) {
  cow_Map<cow_String, int> m;
  m.Insert("q", 0);
  m.Insert("s", 0);
  m.Insert(cow_String("ab"), 1);
  m.Insert(cow_String("ab\0c", 4), 2);
  EXPECT_EQ(m.Length(), 4);
  EXPECT_EQ(m.ConstGet(cow_String("ab")), 1);
  EXPECT_EQ(m.ConstGet(cow_String("ab\0c", 4)), 2);
  m.Insert(cow_String("ab\0e", 4), 3);
  EXPECT_EQ(m.Length(), 4);
  EXPECT_EQ(m.ConstGet(cow_String("ab\0c", 4)), 3);
  EXPECT_EQ(m.ConstGet(cow_String("ab")), 1);
}

using MapDeathTest = ::testing::Test;

TEST_F(MapDeathTest, AbsentKeysAndFinishedIteratorsEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cow_Map<int, int> m;
  m.Insert(1, 1);
  EXPECT_DEATH(m.Get(2), "");
  EXPECT_DEATH(m.ConstGet(2), "");
  cow_Map<int, int> const empty;
  EXPECT_DEATH(empty.ConstGet(0), "");
  cow_ConstMapIterator<int, int> it(m);
  EXPECT_DEATH(it.CurrentKey(), "");  // before First
  it.First();
  EXPECT_EQ(it.CurrentKey(), 1);
  it.Next();
  ASSERT_TRUE(it.IsDone());
  EXPECT_DEATH(it.CurrentValue(), "");
  EXPECT_DEATH(it.CurrentKey(), "");
}

}  // namespace
