// The exported tree instances, their iterators and key and value lists, and
// the list of trees.
#include "cow/cow_Btree.h"

#include "cow/cow_BtreeIterator.h"
#include "cow/cow_BtreeUtils.h"

#define COW_BTREE_DEFINE(K, ...)       \
  COW_BTREE_INSTANCE(template, , K, __VA_ARGS__) \
  COW_BTREEITERATOR_INSTANCE(template, , K, __VA_ARGS__)
COW_BTREE_EXPORTED_PAIRS(COW_BTREE_DEFINE)

#define COW_BTREEUTILS_DEFINE(K, ...) template class cow_BtreeUtils<K, __VA_ARGS__>;
COW_BTREEUTILS_EXPORTED_PAIRS(COW_BTREEUTILS_DEFINE)

COW_LIST_INSTANCE(template, , cow_Btree<int, int>)
