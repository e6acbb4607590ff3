// In-order walks over trees, forwards, backwards and mixed, walks whose path
// outgrows the iterator's inline room, copies taken mid-walk, and the key and
// value lists.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "btree_probe.h"

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_BtreeUtils.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "deep_btree.h"

namespace {

using IntTree = cow_Btree<int, int>;

// Stores 100 + k under k, so a walk that returned a key in place of a value, or the value of
// another node, would show up.
IntTree Build(std::vector<int> const& keys) {
  IntTree t;
  for (int k : keys) t.InsertUnlessMember(k, 100 + k);
  return t;
}

// Collects the keys from First to the end and checks the value beside each one. An empty tree
// gives an empty list, because First leaves the iterator done.
std::vector<int> Forwards(IntTree const& t) {
  std::vector<int> out;
  cow_BtreeIterator<int, int> it(t);
  for (it.First(); !it.IsDone(); it.Next()) {
    EXPECT_EQ(it.CurrentValue(), 100 + it.CurrentKey());
    out.push_back(it.CurrentKey());
  }
  return out;
}

std::vector<int> Backwards(IntTree const& t) {
  std::vector<int> out;
  cow_BtreeIterator<int, int> it(t);
  for (it.Last(); !it.IsDone(); it.Previous()) out.push_back(it.CurrentKey());
  return out;
}

// The key lists include ascending and descending runs as well as mixed orders, so the walks meet
// differently linked trees. Keys must not repeat within a case, since a refused duplicate would
// make the walk shorter than its list.
TEST(BtreeIterator, WalksInKeyOrderBothWays) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> sorted;
  } const cases[] = {
      {{}, {}},
      {{4}, {4}},
      {{10, 5, 7, 6}, {5, 6, 7, 10}},
      {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
      {{7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}},
      {{50, 20, 80, 10, 30, 70, 90, 25, 35, 75, 5}, {5, 10, 20, 25, 30, 35, 50, 70, 75, 80, 90}},
  };
  for (auto const& c : cases) {
    IntTree t = Build(c.keys);
    EXPECT_EQ(Forwards(t), c.sorted);
    std::vector<int> const reversed(c.sorted.rbegin(), c.sorted.rend());
    EXPECT_EQ(Backwards(t), reversed);
  }
}

// Covers the done state: before First or Last, on an empty tree, and after stepping past either
// end. First or Last is what brings a done iterator back, as the call to Last after running off
// the single key 4 shows.
TEST(BtreeIterator, StartsDoneAndEndsPastEitherEnd) {
  IntTree empty;
  cow_BtreeIterator<int, int> none(empty);
  EXPECT_TRUE(none.IsDone());
  none.First();
  EXPECT_TRUE(none.IsDone());
  none.Last();
  EXPECT_TRUE(none.IsDone());
  none.Next();
  none.Previous();
  EXPECT_TRUE(none.IsDone()) << "moving a done iterator does nothing";

  IntTree one = Build({4});
  cow_BtreeIterator<int, int> it(one);
  EXPECT_TRUE(it.IsDone()) << "done before First or Last";
  it.First();
  EXPECT_EQ(it.CurrentKey(), 4);
  it.Next();
  EXPECT_TRUE(it.IsDone());
  it.Last();
  EXPECT_EQ(it.CurrentKey(), 4);

  IntTree t = Build({10, 5, 7, 6});
  cow_BtreeIterator<int, int> walk(t);
  walk.First();
  walk.Previous();
  EXPECT_TRUE(walk.IsDone());
  walk.Last();
  walk.Next();
  EXPECT_TRUE(walk.IsDone());
}

TEST(BtreeIterator, MixedStepsFollowTheKeys) {
  IntTree t = Build({50, 20, 80, 10, 30, 70, 90, 25, 35, 75, 5});
  std::vector<int> const sorted = {5, 10, 20, 25, 30, 35, 50, 70, 75, 80, 90};
  cow_BtreeIterator<int, int> it(t);
  it.First();
  int index = 0;
  // Two steps on, one back, until past the end.
  for (int step = 0; !it.IsDone(); ++step) {
    // The key is compared before each move, so index stays within 0 to 10 here. It runs 0, 1, 2,
    // 1, 2, 3, 2, ..., a net gain of one per three moves, and the first step back starts at index
    // 2, so the walk cannot fall off the front.
    ASSERT_EQ(it.CurrentKey(), sorted[index]);
    if (step % 3 == 2) {
      it.Previous();
      --index;
    } else {
      it.Next();
      ++index;
    }
  }
  EXPECT_EQ(index, static_cast<int>(sorted.size()));
  // First starts over from the tree's current root.
  t.InsertUnlessMember(1, 101);
  // The iterator was created before key 1 was inserted and is done by now, so it has to pick up
  // the changed tree here.
  it.First();
  EXPECT_EQ(it.CurrentKey(), 1);
}

// Nodes on the longest path from n.
int PathLength(IntTree::Node const* n) {
  // An absent child counts 0, so a single leaf gives 1: the result counts nodes, not links.
  if (!n) return 0;
  int const l = PathLength(cow_BtreeProbe::Left(n)), r = PathLength(cow_BtreeProbe::Right(n));
  return 1 + (l > r ? l : r);
}

using Entries = std::vector<std::pair<int, int>>;

// Walks on from the current position without calling First, and leaves the caller's iterator done.
Entries Rest(cow_BtreeIterator<int, int>& it) {
  Entries out;
  for (; !it.IsDone(); it.Next()) out.emplace_back(it.CurrentKey(), it.CurrentValue());
  return out;
}

using DeepTree = DeepBtree<IntTree>;

// Built on first use and then shared by the tests as a const object. The lambda tells DeepBtree
// how to insert into this tree type; m_Map serves as the expected contents.
DeepTree const& Deep() {
  static DeepTree const t([](IntTree& tree, int key, int value) { tree.InsertUnlessMember(key, value); });
  return t;
}

TEST(BtreeIteratorPath, WalksDeeperThanTheInlinePathBothWays) {
  DeepTree const& d = Deep();
  using Path = omi_BtreePath<IntTree::Node const*>;
  // Guards the test's premise: with a path that fits the inline room, the walks below would pass
  // without reaching the case they are meant for.
  ASSERT_GT(PathLength(cow_BtreeProbe::Root(d.m_Tree)), static_cast<int>(Path::kInline));

  cow_BtreeIterator<int, int> it(d.m_Tree);
  it.First();
  EXPECT_EQ(Rest(it), Entries(d.m_Map.begin(), d.m_Map.end()));
  Entries back;
  // Rest only goes forwards, so the backward entries are gathered here and compared with the map
  // read in reverse.
  for (it.Last(); !it.IsDone(); it.Previous()) back.emplace_back(it.CurrentKey(), it.CurrentValue());
  EXPECT_EQ(back, Entries(d.m_Map.rbegin(), d.m_Map.rend()));
}

TEST(BtreeIteratorPath, CopiesTakenMidWalkWalkOnAlone) {
  DeepTree const& d = Deep();
  cow_BtreeIterator<int, int> it(d.m_Tree);
  it.First();
  auto expected = d.m_Map.begin();
  // The iterator and expected advance together in the loop header, so the continue below keeps
  // them in step.
  for (int step = 0; !it.IsDone(); ++step, it.Next(), ++expected) {
    // Copies are taken at steps 7, 4106, 8205 and so on. Each copy is walked to the end, so
    // copying at every step would make the test's cost quadratic.
    if (step % 4099 != 7) continue;
    cow_BtreeIterator<int, int> copy(it);
    // Moving the original leaves the copy where it was.
    it.Next();
    ASSERT_EQ(copy.CurrentKey(), expected->first);
    EXPECT_EQ(Rest(copy), Entries(expected, d.m_Map.end())) << "copied at step " << step;
    // Undoes the step above before the loop goes on. That works only while the step did not run
    // past the last key, because a done iterator does not move back.
    it.Previous();
    ASSERT_EQ(it.CurrentKey(), expected->first);
  }

  // Assignment over an iterator of another tree, positioned or done.
  IntTree small = Build({5, 1, 9});
  cow_BtreeIterator<int, int> other(small);
  other.Last();
  it.First();
  for (int i = 0; i < 1000; ++i) it.Next();
  // The target sat on key 9 of the small tree and must now take over both the deep tree and the
  // position. Moving the source to the first key afterwards shows that the two share no position.
  other = it;
  it.First();
  EXPECT_EQ(Rest(other), Entries(std::next(d.m_Map.begin(), 1000), d.m_Map.end()));

  cow_BtreeIterator<int, int> shallow(small);
  shallow.First();
  it.Last();
  // The opposite direction: an iterator deep in the large tree takes over a short path, and
  // nothing of its old position may remain.
  it = shallow;
  EXPECT_EQ(Rest(it), (Entries{{1, 101}, {5, 105}, {9, 109}}));
  // Rest has just run this iterator to its end, so the copy must be done as well.
  cow_BtreeIterator<int, int> done(it);
  EXPECT_TRUE(done.IsDone());
}

// The tree has a key, but First was not called, so the iterator is done. The threadsafe style runs
// each death statement in a freshly started process, so the first one leaves the iterator here
// usable for the second.
TEST(BtreeIteratorDeath, CurrentOfADoneIteratorEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  IntTree t = Build({1});
  cow_BtreeIterator<int, int> it(t);
  EXPECT_DEATH(it.CurrentKey(), "");
  EXPECT_DEATH(it.CurrentValue(), "");
}

TEST(BtreeUtils, KeysAndValuesAreParallelLists) {
  using Utils = cow_BtreeUtils<cow_String, unsigned int>;
  cow_Btree<cow_String, unsigned int> t;
  EXPECT_EQ(Utils::cow_Keys(t).Length(), 0);
  EXPECT_EQ(Utils::cow_Values(t).Length(), 0);

  char const* const names[] = {"delta", "alpha", "echo", "charlie", "bravo"};
  unsigned int id = 1;
  // Ids follow insertion order, delta 1 to bravo 5, so the value list in key order is 2, 5, 4, 1,
  // 3. A list in insertion order would fail the comparison.
  for (char const* n : names) t.InsertUnlessMember(n, id++);
  cow_List<cow_String> const keys = Utils::cow_Keys(t);
  cow_List<unsigned int> const values = Utils::cow_Values(t);
  ASSERT_EQ(keys.Length(), 5);
  ASSERT_EQ(values.Length(), 5);
  char const* const sorted[] = {"alpha", "bravo", "charlie", "delta", "echo"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(keys[i] == sorted[i]) << i;
    EXPECT_EQ(values[i], t.ConstGet(keys[i]));
  }

  // Values that are containers come out sharing the stored ones.
  cow_Btree<int, cow_String> texts;
  texts.InsertUnlessMember(2, cow_String("two"));
  cow_List<cow_String> const shared = cow_BtreeUtils<int, cow_String>::cow_Values(texts);
  // Comparing representations instead of text shows that the list element refers to the stored
  // string's data and not to a duplicate with equal characters.
  EXPECT_EQ(shared[0].GetRep(), texts.ConstGet(2).GetRep());
}

}  // namespace
