// An iterator of a tree deeper than its inline path that cannot get the
// heap path for a start, a step, or a copy keeps its position.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <map>

#include "btree_iterator_allocation_failure.h"
#include "btree_probe.h"
#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "deep_btree.h"

namespace {

namespace check = btree_iterator_allocation_failure;
using IntTree = cow_Btree<int, int>;
using Iterator = cow_BtreeIterator<int, int>;

using DeepTree = DeepBtree<IntTree>;

DeepTree const& Deep() {
  static DeepTree const t([](IntTree& tree, int key, int value) { tree.InsertUnlessMember(key, value); });
  return t;
}

int RootKey() { return cow_BtreeProbe::Root(Deep().m_Tree)->ConstGetKey(); }

void Prev(Iterator& it) { it.Previous(); }

TEST(BtreeIteratorAllocationFailure, StartKeepsThePositionWhenThePathCannotGrow) {
  check::CheckStarts<Iterator>(Deep().m_Tree, Deep().m_Map, RootKey(), Prev);
}

TEST(BtreeIteratorAllocationFailure, StepDeeperThanTheInlinePathKeepsThePositionWhenItCannotGrow) {
  check::CheckDeepSteps<Iterator>(Deep().m_Tree, Deep().m_Map, Prev);
}

TEST(BtreeIteratorAllocationFailure, CopyOfADeepIteratorLeavesBothWhenThePathCannotBeCopied) {
  IntTree small;
  std::map<int, int> smallMap;
  for (int k : {5, 1, 9}) {
    small.InsertUnlessMember(k, k);
    smallMap.emplace(k, k);
  }
  check::CheckCopies<Iterator>(Deep().m_Tree, Deep().m_Map, RootKey(), small, smallMap, Prev);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
