// Sharing between tree copies: path copying, isolation of copies, release
// of nodes, and what a tree holds after a copy fails half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "tests/cow/btree_probe.h"

namespace {

// A value that counts its live objects and can be told to fail a copy.
struct Tracked {
  static inline int s_Live = 0;
  static inline int s_ThrowIn = -1;  // copies left before one throws; -1: never
  int m_V = 0;
  Tracked() { ++s_Live; }
  explicit Tracked(int v) : m_V(v) { ++s_Live; }
  Tracked(Tracked const& o) : m_V(o.m_V) {
    if (s_ThrowIn >= 0 && s_ThrowIn-- == 0) throw std::runtime_error("copy fails");
    ++s_Live;
  }
  Tracked& operator=(Tracked const& o) {
    m_V = o.m_V;
    return *this;
  }
  ~Tracked() { --s_Live; }
};

using TrackedTree = cow_Btree<int, Tracked>;
using IntTree = cow_Btree<int, int>;

template <class V>
void Fill(cow_Btree<int, V>& t, std::vector<int> const& keys) {
  for (int k : keys) ASSERT_TRUE(t.InsertUnlessMember(k, V(k)));
}

// The keys of t, checking each value equals its key.
std::vector<int> Contents(TrackedTree const& t, bool exactDepths) {
  std::vector<int> keys;
  cow_BtreeProbe::Check(t, exactDepths, &keys);
  for (int k : keys) EXPECT_EQ(t.ConstGet(k).m_V, k);
  return keys;
}

class BtreeSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracked::s_Live = 0;
    Tracked::s_ThrowIn = -1;
  }
  void TearDown() override {
    Tracked::s_ThrowIn = -1;
    EXPECT_EQ(Tracked::s_Live, 0) << "a value was leaked or destroyed twice";
  }
};

TEST_F(BtreeSharing, CopiesShareTheRootAndStayIsolated) {
  std::vector<int> const base = {1, 2, 3, 4, 5, 6, 7};
  // Each mutation runs on one side of a copy pair; the other side keeps base.
  struct Case {
    char const* name;
    bool onCopy;
    bool byAssignment;
    std::function<void(TrackedTree&)> mutate;
  } const cases[] = {
      {"insert into copy", true, false, [](TrackedTree& t) { t.InsertUnlessMember(8, Tracked(8)); }},
      {"insert into source", false, false, [](TrackedTree& t) { t.InsertUnlessMember(0, Tracked(0)); }},
      {"remove root from copy", true, true, [](TrackedTree& t) { t.Remove(3); }},
      {"remove leaf from source", false, true, [](TrackedTree& t) { t.Remove(7); }},
      {"empty the copy", true, false, [](TrackedTree& t) {
         for (int k = 1; k <= 7; ++k) t.Remove(k);
       }},
      {"absent key on copy", true, true, [](TrackedTree& t) { t.Remove(42); }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    TrackedTree a;
    Fill(a, base);
    TrackedTree assigned;
    Fill(assigned, {100, 200});
    TrackedTree constructed(a);
    if (c.byAssignment) assigned = a;
    TrackedTree& b = c.byAssignment ? assigned : constructed;
    EXPECT_EQ(cow_BtreeProbe::RootShares(a), c.byAssignment ? 3u : 2u);
    EXPECT_EQ(cow_BtreeProbe::Root(a), cow_BtreeProbe::Root(b));
    EXPECT_FALSE(b.IsMember(100));

    TrackedTree& changed = c.onCopy ? b : a;
    TrackedTree& kept = c.onCopy ? a : b;
    c.mutate(changed);
    EXPECT_EQ(Contents(kept, true), base);
    Contents(changed, false);
  }
}

TEST_F(BtreeSharing, InsertionCopiesOnlyTheSearchPath) {
  IntTree a;
  Fill(a, {1, 2, 3, 4, 5, 6, 7});
  std::string const shape = cow_BtreeProbe::Shape(a);
  IntTree b(a);
  ASSERT_NE(b.ConstFind(7), nullptr);
  EXPECT_EQ(b.ConstFind(7), a.ConstFind(7)) << "a lookup copies nothing";
  EXPECT_EQ(cow_BtreeProbe::RootShares(a), 2u);

  EXPECT_TRUE(b.InsertUnlessMember(8, 8));  // path 3, 5, 6, 7
  auto const* ra = cow_BtreeProbe::Root(a);
  auto const* rb = cow_BtreeProbe::Root(b);
  EXPECT_NE(ra, rb);
  EXPECT_EQ(cow_BtreeProbe::Left(ra), cow_BtreeProbe::Left(rb)) << "subtree 2 off the path stays shared";
  EXPECT_NE(cow_BtreeProbe::Right(ra), cow_BtreeProbe::Right(rb));
  EXPECT_EQ(a.ConstFind(4), b.ConstFind(4)) << "node 4 off the path stays shared";
  EXPECT_NE(a.ConstFind(6), b.ConstFind(6));
  EXPECT_EQ(cow_BtreeProbe::Shape(a), shape);
  EXPECT_EQ(cow_BtreeProbe::RootShares(a), 1u);

  // A present key unshares its path but changes nothing.
  IntTree c(a);
  EXPECT_FALSE(c.InsertUnlessMember(1, 99));
  EXPECT_EQ(c.ConstGet(1), 1);
  EXPECT_NE(c.ConstFind(1), a.ConstFind(1));
  EXPECT_EQ(c.ConstFind(7), a.ConstFind(7));
  EXPECT_EQ(cow_BtreeProbe::Shape(c), shape);
}

TEST_F(BtreeSharing, AssignmentEmptiesSharesAndReleases) {
  {
    TrackedTree a;
    Fill(a, {1, 2, 3});
    EXPECT_EQ(Tracked::s_Live, 4) << "three values and the default";
    TrackedTree empty;
    a = empty;
    EXPECT_EQ(cow_BtreeProbe::Root(a), nullptr);
    EXPECT_EQ(cow_BtreeProbe::Count(a), 0);
    EXPECT_FALSE(a.IsMember(1));
    EXPECT_EQ(Tracked::s_Live, 2) << "unshared nodes go with the assignment";

    Fill(a, {5, 6});
    TrackedTree const& self = a;
    a = self;
    EXPECT_EQ(Contents(a, true), (std::vector<int>{5, 6}));

    TrackedTree b;
    Fill(b, {9});
    TrackedTree keep(b);
    b = a;  // b's old node lives on in keep
    EXPECT_EQ(Contents(b, true), (std::vector<int>{5, 6}));
    EXPECT_EQ(Contents(keep, true), (std::vector<int>{9}));
    keep = empty;
    EXPECT_EQ(Tracked::s_Live, 2 + 4) << "nodes 5 and 6 once, four defaults";

    std::unique_ptr<TrackedTree> heap(a.Copy());
    EXPECT_EQ(cow_BtreeProbe::Root(*heap), cow_BtreeProbe::Root(a));
    EXPECT_TRUE(heap->Remove(5));
    EXPECT_TRUE(a.IsMember(5));
  }
}

TEST_F(BtreeSharing, TreesAsValuesShareTheirNodes) {
  cow_Btree<cow_String, IntTree> outer;
  IntTree inner;
  Fill(inner, {1, 2});
  EXPECT_TRUE(outer.InsertUnlessMember("k", inner));
  EXPECT_EQ(cow_BtreeProbe::RootShares(inner), 2u);
  IntTree out = outer.ConstGet("k");
  EXPECT_TRUE(out.InsertUnlessMember(3, 3));
  EXPECT_FALSE(outer.ConstGet("k").IsMember(3));
  EXPECT_FALSE(outer.ConstGet("absent").IsMember(1)) << "the default is the empty tree";
}

// Runs change on a copy b of a tree built from keys, with the n-th value
// copy failing, for n = 0, 1, ... until it goes through. After each failure
// b must hold either what it held or what the change makes, with a count
// that matches; a must be untouched and nothing may leak. Returns how many
// failures left b changed.
int FailEveryCopy(std::vector<int> const& keys, std::vector<int> const& after, bool exactDepths,
                  std::function<bool(TrackedTree&)> const& change) {
  int changedByFailure = 0;
  std::vector<int> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  for (int n = 0;; ++n) {
    bool threw = false;
    {
      TrackedTree a;
      Fill(a, keys);
      std::string const shape = cow_BtreeProbe::Shape(a);
      TrackedTree b(a);
      Tracked::s_ThrowIn = n;
      try {
        EXPECT_TRUE(change(b));
      } catch (std::runtime_error const&) {
        threw = true;
      }
      Tracked::s_ThrowIn = -1;
      EXPECT_EQ(cow_BtreeProbe::Shape(a), shape) << "failure " << n;
      std::vector<int> const held = Contents(b, exactDepths);
      if (threw) {
        EXPECT_TRUE(held == sorted || held == after) << "failure " << n;
        if (held == after) ++changedByFailure;
      } else {
        EXPECT_EQ(held, after);
      }
    }
    EXPECT_EQ(Tracked::s_Live, 0) << "failure " << n;
    if (!threw || n > 100) break;
  }
  return changedByFailure;
}

// The even keys 0 to 78 in a fixed scrambled order.
std::vector<int> Scrambled() {
  std::vector<int> keys;
  for (int i = 0; i < 40; ++i) keys.push_back((i * 17 + 5) % 40 * 2);
  return keys;
}

std::vector<int> With(std::vector<int> keys, int key) {
  keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST_F(BtreeSharing, FailedInsertionLeavesACountedTree) {
  struct Case {
    std::vector<int> keys;
    int key;
  } const cases[] = {
      // 1 goes left of the root 5, whose shared right child must then be
      // copied to rotate: the leaf is linked by the time that copy fails.
      {{10, 5, 7, 6}, 1},
      // The same below the root: 19 has no right child and a left child of
      // depth 2, so 20 linked right of 19 makes it rotate.
      {{19, 9, 6, 2, 5, 18, 12, 3}, 20},
      {{1, 2, 3, 4, 5, 6, 7}, 8},
  };
  int partial = 0;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.key);
    partial += FailEveryCopy(c.keys, With(c.keys, c.key), true,
                             [&c](TrackedTree& t) { return t.InsertUnlessMember(c.key, Tracked(c.key)); });
  }
  EXPECT_GE(partial, 2);
}

TEST_F(BtreeSharing, FailedRemovalLeavesACountedTree) {
  std::vector<int> const keys = Scrambled();
  int partial = 0;
  for (int gone : keys) {
    SCOPED_TRACE(gone);
    std::vector<int> after;
    for (int k : With(keys, gone))
      if (k != gone) after.push_back(k);
    partial += FailEveryCopy(keys, after, false, [gone](TrackedTree& t) { return t.Remove(gone); });
  }
  EXPECT_GE(partial, 1) << "some removal fails after relinking";
}

}  // namespace
