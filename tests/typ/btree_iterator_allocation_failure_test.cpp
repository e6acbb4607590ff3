// An iterator of a tree deeper than its inline path that cannot get the
// heap path for a start, a step, or a copy keeps its position.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <map>

#include "btree_iterator_allocation_failure.h"
#include "typ/omi_BtreeIterator.h"
#include "deep_btree.h"

namespace {

namespace check = btree_iterator_allocation_failure;
using Iterator = omi_BtreeIterator<int, int>;

using DeepTree = DeepBtree<omi_Btree<int, int>>;

DeepTree const& Deep() {
  static DeepTree const t([](omi_Btree<int, int>& tree, int key, int value) { tree.Insert(key, value); });
  return t;
}

void Prev(Iterator& it) { it.Prev(); }

TEST(BtreeIteratorAllocationFailure, StartKeepsThePositionWhenThePathCannotGrow) {
  check::CheckStarts<Iterator>(Deep().m_Tree, Deep().m_Map, Deep().m_Tree.Root()->Key(), Prev);
}

TEST(BtreeIteratorAllocationFailure, StepDeeperThanTheInlinePathKeepsThePositionWhenItCannotGrow) {
  check::CheckDeepSteps<Iterator>(Deep().m_Tree, Deep().m_Map, Prev);
}

TEST(BtreeIteratorAllocationFailure, CopyOfADeepIteratorLeavesBothWhenThePathCannotBeCopied) {
  omi_Btree<int, int> small;
  std::map<int, int> smallMap;
  for (int k : {5, 1, 9}) {
    small.Insert(k, k);
    smallMap.emplace(k, k);
  }
  check::CheckCopies<Iterator>(Deep().m_Tree, Deep().m_Map, Deep().m_Tree.Root()->Key(), small, smallMap, Prev);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
