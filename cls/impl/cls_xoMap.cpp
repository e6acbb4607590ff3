/*
 * Reads and writes a map whose values are themselves persistent collections. Reading inserts one
 * entry after another; writing walks the map and lets each value write itself through a visitor
 * whose request carries the key. If the memento or reader is absent, the map stays empty but still
 * has its uid.
 */
#include "cls/cls_xoMap.h"

#include "cls/cls_AgentRequest.h"
#include "cls/cls_CollectionType.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "cls/cls_xpCollectionGuard.h"
#include "cow/cow_ConstMapIterator.h"

namespace {

// The current entry's value, read through a visitor of the entry's memento
// that is gone (with the memento, when it asks for that) before the key is
// taken.
template <class V>
V ReadEntry(cls_ReadMapString2Obj& reader) {
  cls_ReadVisitor entry(reader.MakeReadObj());
  return V(entry, nullptr);
}

}  // namespace

template <class K, class V>
cls_xoMap<K, V>::cls_xoMap(cls_ReadVisitor const& visitor) : m_Map(), m_Uid(visitor.GetUid()) {
  cls_MementoRead* memento = visitor.GetMemento();
  if (!memento) return;
  cls_xpReaderGuard<cls_ReadMapString2Obj> reader(memento->MakeReadMapString2Obj());
  if (!reader) return;
  while (reader->HasMore()) {
    V const value = ReadEntry<V>(*reader);
    K key;
    reader->Key(key);
    m_Map.Insert(key, value);
  }
}

template <class K, class V>
void cls_xoMap<K, V>::DBWrite(cls_WriteVisitor const& visitor) const {
  // GetMemento is dereferenced below without a test, which relies on StartWrite having succeeded.
  if (!visitor.StartWrite(kClassId, m_Uid)) return;
  visitor.CheckCollectionType(cls_CollectionType(2));
  cls_xpWriterGuard<cls_WriteMapString2Obj> writer(visitor.GetMemento()->MakeWriteMapString2Obj());
  if (!writer) return;
  cow_ConstMapIterator<K, V> it(m_Map);
  for (it.First(); !it.IsDone(); it.Next()) {
    // The visitor keeps the address of this request, so the request is declared first and
    // destroyed after it.
    cls_WriteRequestMapString2Obj const request(&*writer, it.CurrentKey());
    cls_WriteVisitor const entry(request, nullptr);
    // The entry has no memento until StartWrite is called on it.
    it.CurrentValue().DBWrite(entry);
  }
}

template class cls_xoMap<cow_String, cls_xp1DArrayListFloat>;
