#ifndef MRM_MRM_INTBTREE_H
#define MRM_MRM_INTBTREE_H

#include "mrm/mrm_Int.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/plintor_api.h"

// Integer keys compare by value with the node key first, so the in-order
// walk lists the greatest key first.
template <>
struct omi_BtreeKeyOrder<mrm_Int> {
  static int Compare(mrm_Int const& nodeKey, mrm_Int const& key) {
    if (nodeKey == key) return 0;
    return nodeKey > key ? 1 : -1;
  }
};

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, mrm_Int, int)

#endif
