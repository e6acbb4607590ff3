// The exported tree instances.
#include "cow/cow_Btree.h"

#include "cow/cow_BtreeIterator.h"
#include "cow/cow_BtreeUtils.h"

#define COW_BTREE_INSTANCE(K, V)                                                \
  template class cow_BtreeNode<K, V>;                                           \
  template class cow_CountedHld<cow_BtreeNode<K, V>>;                           \
  template class cow_COW<cow_BtreeNode<K, V>, cow_Direct<cow_BtreeNode<K, V>>>; \
  template struct cow_Direct<cow_BtreeNode<K, V>>;                              \
  template class cow_Btree<K, V>;                                               \
  template class cow_BtreeNodeLink<K, V>;                                       \
  template class cow_BtreeIterator<K, V>;

COW_BTREE_INSTANCE(int, int)
COW_BTREE_INSTANCE(cow_String, int)
COW_BTREE_INSTANCE(cow_String, unsigned int)

template class cow_BtreeUtils<cow_String, unsigned int>;
