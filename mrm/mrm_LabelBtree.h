#ifndef MRM_MRM_LABELBTREE_H
#define MRM_MRM_LABELBTREE_H

#include "mrm/mrm_IPair.h"
#include "mrm/mrm_Label.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/plintor_api.h"

// Label keys order by their four words in turn, each signed; the first
// unequal pair decides. The node key comes first, so the in-order walk lists
// the greatest label first.
template <>
struct omi_BtreeKeyOrder<mrm_Label> {
  static int Compare(mrm_Label const& nodeKey, mrm_Label const& key) {
    for (int i = 0; i < 4; ++i) {
      int32_t const a = nodeKey.ConstGetWord(i);
      int32_t const b = key.ConstGetWord(i);
      if (a != b) return a > b ? 1 : -1;
    }
    return 0;
  }
};

class mrm_PhaseState;
class mrm_LargeBlockPool;

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, mrm_Label, int)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, mrm_Label, mrm_IPair)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, mrm_Label, mrm_PhaseState*)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, mrm_Label, mrm_LargeBlockPool*)

#endif
