#ifndef COW_COW_STRINGBTREE_H
#define COW_COW_STRINGBTREE_H

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/plintor_api.h"

// The core library's ordered map over string keys: the key order (declared
// with the tree in typ/omi_Btree.h) and the exported trees with int, float
// and pointer values.

// cow_KeyCompare with the node key first (natural order when the core
// library's flag is set).
template <>
struct omi_BtreeKeyOrder<cow_String> {
  static int Compare(cow_String const& nodeKey, cow_String const& key) { return cow_KeyCompare(nodeKey, key); }
};

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, cow_String, int)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, cow_String, float)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, cow_String, void*)

#endif
