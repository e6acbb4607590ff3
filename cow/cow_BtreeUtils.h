#ifndef COW_COW_BTREEUTILS_H
#define COW_COW_BTREEUTILS_H

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// A tree's keys or values as lists, in ascending key order. Values that are
// copy-on-write containers or strings come out sharing the stored ones.
template <class K, class V>
class cow_BtreeUtils {
 public:
  static cow_List<K> cow_Keys(cow_Btree<K, V> const& tree);
  static cow_List<V> cow_Values(cow_Btree<K, V> const& tree);
};

template <class K, class V>
cow_List<K> cow_BtreeUtils<K, V>::cow_Keys(cow_Btree<K, V> const& tree) {
  cow_List<K> keys;
  cow_BtreeIterator<K, V> it(tree);
  for (it.First(); !it.IsDone(); it.Next()) keys.Append(it.CurrentKey());
  return keys;
}

template <class K, class V>
cow_List<V> cow_BtreeUtils<K, V>::cow_Values(cow_Btree<K, V> const& tree) {
  cow_List<V> values;
  cow_BtreeIterator<K, V> it(tree);
  for (it.First(); !it.IsDone(); it.Next()) values.Append(it.CurrentValue());
  return values;
}

// The trees whose key and value lists are exported.
#define COW_BTREEUTILS_EXPORTED_PAIRS(X) \
  X(cow_String, unsigned int)            \
  X(cow_String, cow_String)              \
  X(cow_String, cow_Btree<int, int>)

#define COW_BTREEUTILS_EXTERN(K, ...) extern template class PLINTOR_API cow_BtreeUtils<K, __VA_ARGS__>;
COW_BTREEUTILS_EXPORTED_PAIRS(COW_BTREEUTILS_EXTERN)
#undef COW_BTREEUTILS_EXTERN

#endif
