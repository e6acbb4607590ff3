/*
 * Builds small trees from listed keys and compares their exact node layout, their answers for
 * present and absent keys, their copies and their iteration order with literal expectations. Tree
 * fills a container, Shape turns its nodes into text and Walk collects its keys through an
 * iterator, so a layout case is just key lists and a string. The strings pin down the balancing
 * rule as well as the order: a different rotation threshold fails here even when the tree stays
 * sorted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "cow/cow_StringBtree.h"
#include "typ/omi_BtreeIterator.h"

namespace {

// Node text: key/height, then (left,right) when there are children; "." for
// an absent child.
template <class K, class V>
std::string Shape(omi_BtreeNode<K, V> const* n) {
  if (!n) return ".";
  std::string s = std::to_string(n->Key()) + "/" + std::to_string(n->Height());
  // A leaf prints without parentheses, as 2/0, while a node with one child shows the gap, as
  // 1/1(.,2/0), so left and right children cannot be confused.
  if (n->Left() || n->Right()) s += "(" + Shape(n->Left()) + "," + Shape(n->Right()) + ")";
  return s;
}

// Stores ~k under k, so a test can derive the value from the key; unlike -k this cannot overflow
// for INT_MIN. The keys must be distinct, because a repeated one makes Insert return false and
// fails the expectation.
omi_Btree<int, int> Tree(std::vector<int> const& keys) {
  omi_Btree<int, int> t;
  for (int k : keys) EXPECT_TRUE(t.Insert(k, ~k));
  return t;
}

std::vector<int> Walk(omi_Btree<int, int> const& t) {
  std::vector<int> keys;
  omi_BtreeIterator<int, int> it(t);
  for (it.First(); !it.IsDone(); it.Next()) keys.push_back(it.CurrentKey());
  return keys;
}

struct ShapeCase {
  char const* m_Name;
  std::vector<int> m_Insert;
  std::vector<int> m_Remove;
  char const* m_Shape;
};

// Counting an absent child as height -1, the sides of a node may differ by 2, so 1, 2, 3 stays a
// chain. Adding 4 would give root 1 a right side of height 2 against -1, a difference of 3, and 2
// becomes the root.
ShapeCase const kShapes[] = {
    {"AscendingThreeIsAChain", {1, 2, 3}, {}, "1/2(.,2/1(.,3/0))"},
    {"FourthRotatesTheRootLeft", {1, 2, 3, 4}, {}, "2/2(1/0,3/1(.,4/0))"},
    {"ZigZagStays", {3, 1, 2}, {}, "3/2(1/1(.,2/0),.)"},
    {"DescendingFourRotatesRight", {4, 3, 2, 1}, {}, "3/2(2/1(1/0,.),4/0)"},
    {"ExtremesOrderByValue", {INT_MAX, INT_MIN, 0}, {}, "2147483647/2(-2147483648/1(.,0/0),.)"},
    {"RemovingTheOnlyKeyEmptiesTheTree", {7}, {7}, "."},
    {"RightChildWithoutLeftTakesThePlace", {2, 1, 3}, {2}, "3/1(1/0,.)"},
    {"LeftmostOfTheRightSubtreeTakesThePlace", {4, 2, 6, 5, 7}, {4}, "5/2(2/0,6/1(.,7/0))"},
    {"LeafRemoved", {2, 1, 3}, {1}, "2/1(.,3/0)"},
    {"NodeWithOnlyALeftChild", {3, 2, 4, 1}, {2}, "3/1(1/0,4/0)"},
};

class TreeShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TreeShape, InsertAndRemoveGiveTheExpectedShape) {
  ShapeCase const& c = GetParam();
  omi_Btree<int, int> t = Tree(c.m_Insert);
  for (int k : c.m_Remove) EXPECT_TRUE(t.Remove(k));
  EXPECT_EQ(Shape(t.Root()), c.m_Shape);
  // The difference holds because the inserted keys are distinct and each removal has to hit.
  EXPECT_EQ(t.Count(), int(c.m_Insert.size() - c.m_Remove.size()));
  std::vector<int> walk = Walk(t);
  EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
  EXPECT_EQ(walk.size(), size_t(t.Count()));
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase.
void PrintTo(ShapeCase const& c, std::ostream* os) { *os << c.m_Name; }

INSTANTIATE_TEST_SUITE_P(Cases, TreeShape, ::testing::ValuesIn(kShapes),
                         [](auto const& info) { return std::string(info.param.m_Name); });

TEST(Btree, PresentKeyKeepsTheFirstValueAndAbsentKeysYieldTheNullValue) {
  omi_Btree<int, int> t;
  EXPECT_FALSE(t.IsMember(1));
  EXPECT_EQ(t.Get(1), -1);
  EXPECT_FALSE(t.Remove(1));
  EXPECT_TRUE(t.Insert(1, 100));
  EXPECT_FALSE(t.Insert(1, 200));
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.Get(1), 100);
  EXPECT_EQ(t.ConstGet(2), -1);
  // Get of an absent key is the tree's own null value field.
  EXPECT_EQ(&t.Get(2), &t.Get(3));
  // Get returns a reference to the stored value, which is how a present key is changed, since
  // Insert leaves it alone.
  t.Get(1) = 150;
  EXPECT_EQ(t.ConstGet(1), 150);

  EXPECT_FALSE(t.Remove(5));
  EXPECT_EQ(t.Count(), 1);
  EXPECT_TRUE(t.Remove(1));
  EXPECT_EQ(t.Root(), nullptr);
  EXPECT_EQ(t.Count(), 0);
  EXPECT_TRUE(t.Insert(9, 90));
  EXPECT_EQ(Shape(t.Root()), "9/0");
  EXPECT_EQ(t.Count(), 1);
}

TEST(Btree, NullValuesOfTheInstances) {
  EXPECT_EQ((omi_Btree<int, int>::GetNullValue()), -1);
  EXPECT_EQ((omi_Btree<int, void*>::GetNullValue()), nullptr);
  EXPECT_EQ((omi_Btree<cow_String, int>::GetNullValue()), -1);
  EXPECT_EQ((omi_Btree<cow_String, float>::GetNullValue()), FLT_MAX);
  EXPECT_FLOAT_EQ((omi_Btree<cow_String, float>::GetNullValue()), 3.40282347e+38f);
  EXPECT_EQ((omi_Btree<cow_String, void*>::GetNullValue()), nullptr);
  omi_Btree<cow_String, float> t;
  EXPECT_EQ(t.Get("absent"), FLT_MAX);
}

TEST(Btree, CopiesAreDeepAndKeepTheShapeAndNullValue) {
  omi_Btree<int, int> t = Tree({5, 3, 8, 1, 4, 9, 7});
  t.Get(99) = -7;  // the null value field
  omi_Btree<int, int> copy(t);
  EXPECT_EQ(Shape(copy.Root()), Shape(t.Root()));
  EXPECT_NE(copy.Root(), t.Root());
  // The copy carries the altered null value along, so an absent key yields -7 and not the default
  // -1.
  EXPECT_EQ(copy.Get(42), -7);
  EXPECT_TRUE(copy.Remove(5));
  EXPECT_TRUE(t.IsMember(5));

  omi_Btree<int, int> assigned = Tree({100, 200});
  assigned = t;
  EXPECT_EQ(Shape(assigned.Root()), Shape(t.Root()));
  EXPECT_EQ(assigned.Count(), 7);
  omi_Btree<int, int>& self = assigned;
  // An assignment that freed its own nodes before copying would lose all seven entries here.
  assigned = self;
  EXPECT_EQ(assigned.Count(), 7);
  EXPECT_EQ(Walk(assigned), Walk(t));

  // Clone returns a heap tree that the caller has to delete.
  omi_Btree<int, int>* clone = t.Clone();
  EXPECT_EQ(Shape(clone->Root()), Shape(t.Root()));
  EXPECT_EQ(clone->Get(8), ~8);
  delete clone;
}

TEST(Btree, IteratorWalksBothWaysAndStartsDone) {
  omi_Btree<int, int> empty;
  omi_BtreeIterator<int, int> e(empty);
  EXPECT_TRUE(e.IsDone());
  e.First();
  EXPECT_TRUE(e.IsDone());
  e.Last();
  EXPECT_TRUE(e.IsDone());

  omi_Btree<int, int> t = Tree({INT_MAX, INT_MIN, 0, -5, 17, 3});
  omi_BtreeIterator<int, int> it(t);
  EXPECT_TRUE(it.IsDone());
  std::vector<int> back;
  for (it.Last(); !it.IsDone(); it.Prev()) back.push_back(it.CurrentKey());
  EXPECT_EQ(back, (std::vector<int>{INT_MAX, 17, 3, 0, -5, INT_MIN}));
  it.First();
  EXPECT_EQ(it.CurrentKey(), INT_MIN);
  EXPECT_EQ(it.CurrentValue(), ~INT_MIN);
  // CurrentValue refers to the value inside the tree, so the write shows up in Get.
  it.CurrentValue() = 1;
  EXPECT_EQ(t.Get(INT_MIN), 1);
}

// Upper case sorts before lower case because 'Z' is 0x5A and 'a' is 0x61, and a prefix such as
// apple comes before apples. A default-constructed string and "" are one key, so the second insert
// is refused.
TEST(Btree, StringKeysOrderByteWiseAndAnEmptyKeyIsTheEmptyString) {
  omi_Btree<cow_String, int> t;
  for (char const* k : {"pear", "apple", "Zebra", "fig", "apples"}) EXPECT_TRUE(t.Insert(k, int(std::strlen(k))));
  EXPECT_TRUE(t.Insert(cow_String(), 0));
  EXPECT_FALSE(t.Insert(cow_String(""), 1));
  EXPECT_TRUE(t.IsMember(cow_String("")));
  std::vector<std::string> keys;
  omi_BtreeIterator<cow_String, int> it(t);
  for (it.First(); !it.IsDone(); it.Next()) keys.push_back(it.CurrentKey().c_str());
  EXPECT_EQ(keys, (std::vector<std::string>{"", "Zebra", "apple", "apples", "fig", "pear"}));
  EXPECT_TRUE(t.Remove(""));
  EXPECT_FALSE(t.IsMember(cow_String()));

  omi_Btree<cow_String, void*> p;
  int x = 0;
  EXPECT_TRUE(p.Insert("x", &x));
  EXPECT_EQ(p.Get("x"), &x);
  EXPECT_EQ(p.Get("y"), nullptr);
  omi_Btree<int, void*> q;
  EXPECT_TRUE(q.Insert(-1, &x));
  EXPECT_EQ(q.ConstGet(-1), &x);
}

}  // namespace
