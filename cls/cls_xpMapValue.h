#ifndef CLS_CLS_XPMAPVALUE_H
#define CLS_CLS_XPMAPVALUE_H

#include <cstdint>

#include "cls/cls_CollectionType.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "cls/cls_xpCollectionGuard.h"
#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"

// How a stored entry enters each kind of container: a map takes the last
// value of a key, an ordered tree keeps the first.
template <class V>
void cls_xpInsertEntry(cow_Map<cow_String, V>& map, cow_String const& key, V const& value) {
  map.Insert(key, value);
}
template <class V>
void cls_xpInsertEntry(cow_Btree<cow_String, V>& tree, cow_String const& key, V const& value) {
  tree.InsertUnlessMember(key, value);
}

// Shape of the exchange values that hold a text-keyed map or ordered tree
// of V: written as one map record of class 0x230002 ("cls_InternalMap"),
// one entry per key in the iterator's order (a map's node order, a tree's
// ascending keys), and read back entry by entry (cls_xpInsertEntry).
// Copies share the container.
template <class Derived, class V, class Map, class Iterator>
class cls_xpMapValue {
 public:
  typedef Map Container;

  static constexpr uint32_t kClassId = 0x230002;

  cls_xpMapValue(cls_xpMapValue const&) = default;
  cls_xpMapValue& operator=(cls_xpMapValue const&) = default;
  ~cls_xpMapValue() = default;

  // Nothing is written when the visitor cannot start its memento.
  void DBWrite(cls_WriteVisitor const& visitor) const;

  Container const& GetCow() const noexcept { return m_Map; }
  cls_Uid const& GetUid() const noexcept { return m_Uid; }

 protected:
  // An empty map and a new identity.
  cls_xpMapValue() = default;
  explicit cls_xpMapValue(cls_ReadVisitor const& visitor);

 private:
  Container m_Map;
  cls_Uid m_Uid;
};

template <class Derived, class V, class Map, class Iterator>
cls_xpMapValue<Derived, V, Map, Iterator>::cls_xpMapValue(cls_ReadVisitor const& visitor) : m_Map(), m_Uid(visitor.GetUid()) {
  cls_MementoRead* memento = visitor.GetMemento();
  if (!memento) return;
  V tag = V();
  cls_xpReaderGuard<cls_ReadMapString2Prim<V>> reader(memento->MakeReadMapString2Prim(&tag));
  if (!reader) return;
  while (reader->HasMore()) {
    V value = V();
    reader->Value(value);
    cow_String key;
    reader->Key(key);
    cls_xpInsertEntry(m_Map, key, value);
  }
}

template <class Derived, class V, class Map, class Iterator>
void cls_xpMapValue<Derived, V, Map, Iterator>::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!visitor.StartWrite(kClassId, m_Uid)) return;
  visitor.CheckCollectionType(cls_CollectionTypeFix(cls_CollectionType(60), static_cast<V*>(nullptr)));
  V tag = V();
  cls_xpWriterGuard<cls_WriteMapString2Prim<V>> writer(visitor.GetMemento()->MakeWriteMapString2Prim(&tag));
  if (!writer) return;
  Iterator it(m_Map);
  for (it.First(); !it.IsDone(); it.Next()) writer->Write(it.CurrentKey(), it.CurrentValue());
}

#endif
