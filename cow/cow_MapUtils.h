#ifndef COW_COW_MAPUTILS_H
#define COW_COW_MAPUTILS_H

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// A map's keys or values as a list, in the plain iterator's order: the two
// lists of one map are parallel.
template <class K, class V>
class cow_MapUtils {
 public:
  static cow_List<K> cow_Keys(cow_Map<K, V> const& map);
  static cow_List<V> cow_Values(cow_Map<K, V> const& map);
};

template <class K, class V>
cow_List<K> cow_MapUtils<K, V>::cow_Keys(cow_Map<K, V> const& map) {
  cow_List<K> keys;
  cow_ConstMapIterator<K, V> it(map);
  for (it.First(); !it.IsDone(); it.Next()) keys.Append(it.CurrentKey());
  return keys;
}

template <class K, class V>
cow_List<V> cow_MapUtils<K, V>::cow_Values(cow_Map<K, V> const& map) {
  cow_List<V> values;
  cow_ConstMapIterator<K, V> it(map);
  for (it.First(); !it.IsDone(); it.Next()) values.Append(it.CurrentValue());
  return values;
}

#define COW_MAPUTILS_INSTANCE(kind, api, K, V)                                \
  kind api cow_List<K> cow_MapUtils<K, V>::cow_Keys(cow_Map<K, V> const&);  \
  kind api cow_List<V> cow_MapUtils<K, V>::cow_Values(cow_Map<K, V> const&);

// The maps whose key and value lists are exported. The value lists of
// maps over lists are lists of lists.
#define COW_MAPUTILS_EXPORTED_PAIRS(X) \
  X(int, cow_List<int>)                \
  X(int, cow_List<cow_String>)         \
  X(unsigned int, atr_String)          \
  X(cow_String, int)                   \
  X(cow_String, unsigned int)          \
  X(cow_String, double)                \
  X(cow_String, cow_String)            \
  X(cow_String, atr_String)            \
  X(cow_String, cow_List<int>)         \
  X(cow_String, cow_List<cow_String>)

#define COW_MAPUTILS_EXTERN(K, V) COW_MAPUTILS_INSTANCE(extern template, PLINTOR_API, K, V)
COW_MAPUTILS_EXPORTED_PAIRS(COW_MAPUTILS_EXTERN)
#undef COW_MAPUTILS_EXTERN

#endif
