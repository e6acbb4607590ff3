// Walks whose path outgrows the iterator's inline room, and copies of
// iterators taken in the middle of a walk, against std::map.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "typ/omi_BtreeIterator.h"
#include "deep_btree.h"

namespace {

using Tree = omi_Btree<int, int>;
using Iterator = omi_BtreeIterator<int, int>;
using Entries = std::vector<std::pair<int, int>>;

// Nodes on the longest path from the root.
int PathLength(omi_BtreeNode<int, int> const* n) {
  if (!n) return 0;
  int const l = PathLength(n->Left()), r = PathLength(n->Right());
  return 1 + (l > r ? l : r);
}

using DeepTree = DeepBtree<Tree>;

DeepTree const& Deep() {
  static DeepTree const t([](Tree& tree, int key, int value) { tree.Insert(key, value); });
  return t;
}

Entries Rest(Iterator& it) {
  Entries out;
  for (; !it.IsDone(); it.Next()) out.emplace_back(it.CurrentKey(), it.CurrentValue());
  return out;
}

Entries Expected(std::map<int, int>::const_iterator from, std::map<int, int> const& m) {
  return Entries(from, m.end());
}

TEST(BtreeIteratorPath, WalksDeeperThanTheInlinePathBothWays) {
  DeepTree const& d = Deep();
  ASSERT_GT(PathLength(d.m_Tree.Root()), int(omi_BtreePath<omi_BtreeNode<int, int>*>::kInline));

  Iterator it(d.m_Tree);
  it.First();
  EXPECT_EQ(Rest(it), Expected(d.m_Map.begin(), d.m_Map));

  Entries back;
  for (it.Last(); !it.IsDone(); it.Prev()) back.emplace_back(it.CurrentKey(), it.CurrentValue());
  EXPECT_EQ(back, Entries(d.m_Map.rbegin(), d.m_Map.rend()));

  // Restarting a walk that holds a deep path.
  it.Last();
  it.First();
  EXPECT_EQ(it.CurrentKey(), 0);
}

TEST(BtreeIteratorPath, CopiesTakenMidWalkWalkOnAlone) {
  DeepTree const& d = Deep();
  Iterator it(d.m_Tree);
  it.First();
  auto expected = d.m_Map.begin();
  for (int step = 0; !it.IsDone(); ++step, it.Next(), ++expected) {
    if (step % 4099 != 7) continue;
    Iterator copy(it);
    // Moving the original leaves the copy where it was.
    it.Next();
    ASSERT_EQ(copy.CurrentKey(), expected->first);
    EXPECT_EQ(Rest(copy), Expected(expected, d.m_Map)) << "copied at step " << step;
    it.Prev();
    ASSERT_EQ(it.CurrentKey(), expected->first);
  }

  // Assignment over an iterator of another tree, positioned or done.
  Tree small;
  for (int k : {5, 1, 9}) small.Insert(k, k);
  Iterator other(small);
  other.Last();
  it.First();
  for (int i = 0; i < 1000; ++i) it.Next();
  other = it;
  it.First();
  EXPECT_EQ(Rest(other), Expected(std::next(d.m_Map.begin(), 1000), d.m_Map));

  Iterator shallow(small);
  shallow.First();
  it.Last();
  it = shallow;
  EXPECT_EQ(Rest(it), (Entries{{1, 1}, {5, 5}, {9, 9}}));
  Iterator done(it);
  EXPECT_TRUE(done.IsDone());
}

}  // namespace
