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

namespace {

namespace check = btree_iterator_allocation_failure;
using IntTree = cow_Btree<int, int>;
using Iterator = cow_BtreeIterator<int, int>;

// 2^17 ascending keys leave a path of 19 nodes; the same pairs in a map.
struct DeepTree {
  IntTree m_Tree;
  std::map<int, int> m_Map;
  DeepTree() {
    for (int k = 0; k < (1 << 17); ++k) {
      m_Tree.InsertUnlessMember(3 * k, -k);
      m_Map.emplace(3 * k, -k);
    }
  }
  int RootKey() const { return cow_BtreeProbe::Root(m_Tree)->ConstGetKey(); }
};

DeepTree const& Deep() {
  static DeepTree const t;
  return t;
}

void Prev(Iterator& it) { it.Previous(); }

TEST(BtreeIteratorAllocationFailure, StartKeepsThePositionWhenThePathCannotGrow) {
  check::CheckStarts<Iterator>(Deep().m_Tree, Deep().m_Map, Deep().RootKey(), Prev);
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
  check::CheckCopies<Iterator>(Deep().m_Tree, Deep().m_Map, Deep().RootKey(), small, smallMap, Prev);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
