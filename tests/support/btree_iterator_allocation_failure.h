#ifndef TESTS_SUPPORT_BTREE_ITERATOR_ALLOCATION_FAILURE_H
#define TESTS_SUPPORT_BTREE_ITERATOR_ALLOCATION_FAILURE_H

// Checks, shared by the tree iterators, that an iterator whose path cannot
// grow keeps its position: each operation is walked through a failure of
// its allocations, and after each failure the iterator must still stand on
// the same pair, walk on from it both ways like a std::map and start again
// on the same tree.
// Iterator is one of the tree iterators over int keys and values; Prev is a
// callable taking it one step back (the iterators name that step apart).

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "allocation_failure.h"

namespace btree_iterator_allocation_failure {

using Entries = std::vector<std::pair<int, int>>;

// A deep path moves to the heap in whole blocks; the path of a copy has the
// source's length, so a copy of a shallow iterator keeps its path inline.
template <class Iterator>
bool PathIsInline(Iterator const& it) {
  return CountAllocations([&] { Iterator copy(it); }) == 0;
}

template <class Iterator, class Prev>
void ExpectAt(Iterator const& it, std::map<int, int> const& map, int key, Prev prev) {
  ASSERT_FALSE(it.IsDone());
  ASSERT_EQ(it.CurrentKey(), key);
  auto const at = map.find(key);
  ASSERT_NE(at, map.end());
  EXPECT_EQ(it.CurrentValue(), at->second);
  Entries ahead, back;
  for (Iterator walk(it); !walk.IsDone(); walk.Next()) ahead.emplace_back(walk.CurrentKey(), walk.CurrentValue());
  for (Iterator walk(it); !walk.IsDone(); prev(walk)) back.emplace_back(walk.CurrentKey(), walk.CurrentValue());
  EXPECT_EQ(ahead, Entries(at, map.end()));
  EXPECT_EQ(back, Entries(std::make_reverse_iterator(std::next(at)), map.rend()));
  // And it still borrows the same tree.
  Iterator restart(it);
  restart.First();
  ASSERT_FALSE(restart.IsDone());
  EXPECT_EQ(restart.CurrentKey(), map.begin()->first);
}

// An iterator of the tree standing on key.
template <class Iterator, class Tree>
Iterator At(Tree const& tree, int key) {
  Iterator it(tree);
  for (it.First(); !it.IsDone() && it.CurrentKey() != key; it.Next()) {
  }
  return it;
}

// First and Last on an iterator whose path is inline, positioned (at key,
// which must be shallow) or done, need a heap path for a deep tree; one
// already on the heap needs nothing more.
template <class Iterator, class Tree, class Prev>
void CheckStarts(Tree const& tree, std::map<int, int> const& map, int key, Prev prev) {
  Iterator const source = At<Iterator>(tree, key);
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "First" : "Last");
    auto const start = [first](Iterator& it) { first ? it.First() : it.Last(); };
    int const end = first ? map.begin()->first : map.rbegin()->first;

    Iterator positioned(source);
    ASSERT_TRUE(PathIsInline(positioned));
    EXPECT_GT(FailEachAllocation([&] { start(positioned); }, [&] { ExpectAt(positioned, map, key, prev); }).failures,
              0);
    ExpectAt(positioned, map, end, prev);
    EXPECT_EQ(CountAllocations([&] { start(positioned); }), 0u);
    ExpectAt(positioned, map, end, prev);

    Iterator done(tree);
    EXPECT_GT(FailEachAllocation([&] { start(done); }, [&] { EXPECT_TRUE(done.IsDone()); }).failures, 0);
    ExpectAt(done, map, end, prev);
  }
}

// A step from a shallow position into a subtree whose far end lies deeper
// than the inline path: the descent fails partway and is cut back. Walks
// each way from the first position (in key order) where that happens.
template <class Iterator, class Tree, class Prev>
void CheckDeepSteps(Tree const& tree, std::map<int, int> const& map, Prev prev) {
  for (bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "Next" : "Prev");
    auto const step = [ahead, prev](Iterator& it) { ahead ? it.Next() : prev(it); };
    bool found = false;
    Iterator walk(tree);
    auto expected = map.begin();
    for (walk.First(); !walk.IsDone() && !found; walk.Next(), ++expected) {
      if (!PathIsInline(walk)) continue;
      Iterator it(walk);
      if (CountAllocations([&] { Iterator probe(it); step(probe); }) == 0) continue;
      found = true;
      int const key = expected->first;
      EXPECT_GT(FailEachAllocation([&] { step(it); }, [&] { ExpectAt(it, map, key, prev); }).failures, 0);
      auto const to = ahead ? std::next(expected) : std::prev(expected);
      ExpectAt(it, map, to->first, prev);
    }
    EXPECT_TRUE(found) << "no shallow position steps deeper than the inline path";
  }
}

// Copy construction and assignment from a deep iterator; a failed
// assignment leaves the target on its own tree and position.
template <class Iterator, class Tree, class Prev>
void CheckCopies(Tree const& deep, std::map<int, int> const& deepMap, int shallowKey, Tree const& small,
                 std::map<int, int> const& smallMap, Prev prev) {
  Iterator source(deep);
  source.First();
  int const key = deepMap.begin()->first;
  ASSERT_FALSE(PathIsInline(source));

  EXPECT_GT(FailEachAllocation([&] { Iterator copy(source); }, [&] { ExpectAt(source, deepMap, key, prev); }).failures,
            0);

  int const smallKey = std::next(smallMap.begin())->first;
  Iterator other = At<Iterator>(small, smallKey);
  EXPECT_GT(FailEachAllocation([&] { other = source; },
                               [&] {
                                 ExpectAt(other, smallMap, smallKey, prev);
                                 ExpectAt(source, deepMap, key, prev);
                               })
                .failures,
            0);
  ExpectAt(other, deepMap, key, prev);

  Iterator same = At<Iterator>(deep, shallowKey);
  Iterator target(same);
  ASSERT_TRUE(PathIsInline(target));
  EXPECT_GT(FailEachAllocation([&] { target = source; },
                               [&] {
                                 ExpectAt(target, deepMap, shallowKey, prev);
                                 ExpectAt(source, deepMap, key, prev);
                               })
                .failures,
            0);
  ExpectAt(target, deepMap, key, prev);
}

}  // namespace btree_iterator_allocation_failure

#endif  // PLINTOR_TEST_HOOKS

#endif
