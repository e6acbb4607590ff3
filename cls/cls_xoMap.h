#ifndef CLS_CLS_XOMAP_H
#define CLS_CLS_XOMAP_H

#include <cstdint>

#include "cls/cls_FloatListMap.h"
#include "cls/cls_Uid.h"
#include "cls/cls_xp1DArrayListFloat.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_ReadVisitor;
class cls_WriteVisitor;

// Exchange value of a text-keyed map whose values are exchange values
// themselves: written as one map record of objects (class 0x230002,
// "cls_InternalMap", collection code 2) whose entries each value writes as
// its own record under its key, and read back entry by entry; a later
// stored entry of a key replaces the earlier one. The library's one
// instance is cls_xoMap<cow_String, cls_xp1DArrayListFloat>. Copies share
// the map.
template <class K, class V>
class cls_xoMap {
 public:
  typedef cow_Map<K, V> Container;

  static constexpr uint32_t kClassId = 0x230002;

  // An empty map and a new identity.
  cls_xoMap() = default;
  cls_xoMap(cls_xoMap const&) = default;
  cls_xoMap& operator=(cls_xoMap const&) = default;
  ~cls_xoMap() = default;
  explicit cls_xoMap(cls_ReadVisitor const& visitor);

  // Nothing is written when the visitor cannot start its memento.
  void DBWrite(cls_WriteVisitor const& visitor) const;

  // The held map, for the host to fill and read.
  Container& GetCow() noexcept { return m_Map; }
  Container const& GetCow() const noexcept { return m_Map; }
  cls_Uid const& GetUid() const noexcept { return m_Uid; }

 private:
  Container m_Map;
  cls_Uid m_Uid;
};

extern template class PLINTOR_API cls_xoMap<cow_String, cls_xp1DArrayListFloat>;

#endif
