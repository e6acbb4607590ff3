// Tree shapes after insertions and removals, stored depths, and the key
// orders of numbers, floats and both string types.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "tests/cow/btree_probe.h"
#include "tests/support/natural_order_flag.h"
#include "typ/atr_StringCompare.h"
#include "vessik/atr_String.h"

namespace {

using IntTree = cow_Btree<int, int>;

// Value stored under key k.
int ValueOf(int k) { return k ^ 0x5a5a; }

IntTree Build(std::vector<int> const& keys) {
  IntTree t;
  for (int k : keys) EXPECT_TRUE(t.InsertUnlessMember(k, ValueOf(k))) << k;
  return t;
}

TEST(BtreeShapes, InsertionsGivePinnedShapesWithExactDepths) {
  struct Case {
    std::vector<int> keys;
    char const* shape;
  } const cases[] = {
      {{1}, "1/0"},
      // A chain: an absent child counts as deep as a leaf.
      {{1, 2, 3}, "1/2(-,2/1(-,3/0))"},
      {{1, 2, 3, 4}, "2/2(1/0,3/1(-,4/0))"},
      // A zig-zag is rotated once and left leaning the other way.
      {{10, 5, 7, 6}, "5/3(-,10/2(7/1(6/0,-),-))"},
      {{1, 2, 3, 4, 5, 6, 7}, "3/3(2/1(1/0,-),5/2(4/0,6/1(-,7/0)))"},
      {{3, 2, 1}, "3/2(2/1(1/0,-),-)"},
      {{4, 3, 2, 1}, "3/2(2/1(1/0,-),4/0)"},
  };
  for (auto const& c : cases) {
    IntTree t = Build(c.keys);
    EXPECT_EQ(cow_BtreeProbe::Shape(t), c.shape);
    cow_BtreeProbe::Check(t, true);
    for (int k : c.keys) EXPECT_EQ(t.ConstGet(k), ValueOf(k));
  }
}

TEST(BtreeShapes, RemovalsRelinkAsPinned) {
  struct Case {
    std::vector<int> keys;
    int remove;
    char const* shape;
  } const cases[] = {
      // Two children, successor deeper down: 4 rises, 5 keeps only 6.
      {{1, 2, 3, 4, 5, 6, 7}, 3, "4/3(2/1(1/0,-),5/2(-,6/1(-,7/0)))"},
      // Two children, the right child has no left child: it rises.
      {{1, 2, 3, 4}, 2, "3/1(1/0,4/0)"},
      // Leaf, left-only and right-only nodes.
      {{1, 2, 3, 4}, 4, "2/1(1/0,3/0)"},
      {{1, 2, 3}, 1, "2/1(-,3/0)"},
      {{3, 2, 1}, 2, "3/1(1/0,-)"},
      // A removed leaf counts as deep as the leaf it was: no rotation.
      {{2, 1, 3, 0}, 3, "2/2(1/1(0/0,-),-)"},
      // Shortening the right side by two rotates the root.
      {{4, 2, 6, 1, 3, 7, 0}, 7, "2/2(1/1(0/0,-),4/1(3/0,6/0))"},
  };
  for (auto const& c : cases) {
    IntTree t = Build(c.keys);
    EXPECT_TRUE(t.Remove(c.remove));
    EXPECT_EQ(cow_BtreeProbe::Shape(t), c.shape) << "removing " << c.remove;
    std::vector<int> keys;
    cow_BtreeProbe::Check(t, false, &keys);
    EXPECT_EQ(keys.size(), c.keys.size() - 1);
    EXPECT_FALSE(t.IsMember(c.remove));
    EXPECT_EQ(t.ConstGet(c.remove), 0);
    for (int k : keys) EXPECT_EQ(t.ConstGet(k), ValueOf(k));
  }
}

TEST(BtreeShapes, RemovingTwoChildNodesCanLeaveDepthsTooLarge) {
  // 2's successor 3 is taken from below 4: 4 (its parent) and 3 get new
  // depths, 5 keeps its former 2 and the risen 3 is computed from that; the
  // checker still demands no depth below the true height.
  IntTree t = Build({2, 1, 5, 0, 4, 6, 3});
  EXPECT_EQ(cow_BtreeProbe::Shape(t), "2/3(1/1(0/0,-),5/2(4/1(3/0,-),6/0))");
  EXPECT_TRUE(t.Remove(2));
  EXPECT_EQ(cow_BtreeProbe::Shape(t), "3/3(1/1(0/0,-),5/2(4/0,6/0))");
  cow_BtreeProbe::Check(t, false);
}

TEST(BtreeShapes, EmptyTreeAndAbsentKeys) {
  IntTree t;
  EXPECT_FALSE(t.Remove(1));
  EXPECT_FALSE(t.IsMember(1));
  EXPECT_EQ(t.ConstFind(1), nullptr);
  EXPECT_EQ(t.ConstGet(1), 0);

  EXPECT_TRUE(t.InsertUnlessMember(7, 70));
  EXPECT_FALSE(t.InsertUnlessMember(7, 71)) << "a present key keeps its first value";
  EXPECT_EQ(t.ConstGet(7), 70);
  EXPECT_EQ(cow_BtreeProbe::Count(t), 1);

  IntTree full = Build({1, 2, 3, 4, 5, 6, 7});
  std::string const before = cow_BtreeProbe::Shape(full);
  for (int absent : {0, 8, -5, INT_MAX}) EXPECT_FALSE(full.Remove(absent));
  EXPECT_EQ(cow_BtreeProbe::Shape(full), before);
  EXPECT_EQ(cow_BtreeProbe::Count(full), 7);

  EXPECT_TRUE(t.Remove(7));
  EXPECT_EQ(cow_BtreeProbe::Root(t), nullptr);
  EXPECT_EQ(cow_BtreeProbe::Count(t), 0);
  EXPECT_FALSE(t.IsMember(7));
}

TEST(BtreeShapes, IntExtremesOrderAndAreFound) {
  IntTree t = Build({INT_MAX, 0, INT_MIN});
  std::vector<int> keys;
  cow_BtreeProbe::Check(t, true, &keys);
  EXPECT_EQ(keys, (std::vector<int>{INT_MIN, 0, INT_MAX}));
  for (int k : keys) EXPECT_EQ(t.ConstGet(k), ValueOf(k));
  EXPECT_FALSE(t.IsMember(INT_MIN + 1));
  EXPECT_FALSE(t.IsMember(INT_MAX - 1));
}

TEST(BtreeShapes, FloatZerosAreOneKeyAndNaNIsNeverAKey) {
  float const nan = std::numeric_limits<float>::quiet_NaN();
  cow_Btree<float, int> t;
  EXPECT_FALSE(t.InsertUnlessMember(nan, 9)) << "NaN into an empty tree";
  EXPECT_EQ(cow_BtreeProbe::Count(t), 0);
  EXPECT_FALSE(t.Remove(nan));

  EXPECT_TRUE(t.InsertUnlessMember(0.0f, 1));
  EXPECT_FALSE(t.InsertUnlessMember(-0.0f, 2));
  EXPECT_TRUE(t.IsMember(-0.0f));
  EXPECT_EQ(t.ConstGet(-0.0f), 1);
  for (float k : {-1.5f, 2.5f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
    EXPECT_TRUE(t.InsertUnlessMember(k, 3));

  // A NaN finds nothing, removes nothing and is not stored.
  std::string const before = cow_BtreeProbe::Shape(t);
  EXPECT_FALSE(t.IsMember(nan));
  EXPECT_EQ(t.ConstFind(nan), nullptr);
  EXPECT_EQ(t.ConstGet(nan), 0);
  EXPECT_FALSE(t.Remove(nan));
  EXPECT_FALSE(t.InsertUnlessMember(nan, 4));
  EXPECT_EQ(cow_BtreeProbe::Shape(t), before);
  EXPECT_EQ(cow_BtreeProbe::Count(t), 5);
  EXPECT_TRUE(t.IsMember(0.0f)) << "the root key survives a NaN removal";

  EXPECT_TRUE(t.Remove(-0.0f));
  EXPECT_FALSE(t.IsMember(0.0f));
  cow_BtreeProbe::Check(t, false);
}

// Keys of both string types, in the order a tree lists them.
template <class K>
std::vector<std::string> OrderOf(std::vector<char const*> const& texts) {
  cow_Btree<K, int> t;
  for (char const* s : texts) EXPECT_TRUE(t.InsertUnlessMember(K(s), 1)) << s;
  std::vector<K> keys;
  cow_BtreeProbe::Check(t, false, &keys);
  std::vector<std::string> out;
  for (K const& k : keys) out.emplace_back(k.GetText());
  for (char const* s : texts) EXPECT_TRUE(t.IsMember(K(s))) << s;
  return out;
}

TEST(BtreeShapes, StringKeyOrders) {
  std::vector<char const*> const texts = {"a2", "a10", "b", "", "a1", "\xe9", "A"};
  std::vector<std::string> const bytewise = {"", "A", "a1", "a10", "a2", "b", "\xe9"};
  std::vector<std::string> const natural = {"", "A", "a1", "a2", "a10", "b", "\xe9"};
  {
    NaturalOrderFlag flag(0);
    EXPECT_EQ(OrderOf<cow_String>(texts), bytewise);
    EXPECT_EQ(OrderOf<atr_String>(texts), bytewise);
  }
  {
    NaturalOrderFlag flag(1);
    EXPECT_EQ(OrderOf<cow_String>(texts), natural);
    EXPECT_EQ(OrderOf<atr_String>(texts), bytewise) << "atr_String keys never use natural order";
  }
}

TEST(BtreeShapes, StringKeysEndAtTheirNul) {
  cow_Btree<atr_String, int> t;
  EXPECT_TRUE(t.InsertUnlessMember(atr_String(), 1));
  EXPECT_FALSE(t.InsertUnlessMember(atr_String(""), 2)) << "no representation reads as empty";
  EXPECT_TRUE(t.InsertUnlessMember(atr_String("ab", 2), 3));
  EXPECT_FALSE(t.InsertUnlessMember(atr_String("ab\0c", 4), 4));
  EXPECT_EQ(t.ConstGet(atr_String("ab\0z", 4)), 3);
}

}  // namespace
