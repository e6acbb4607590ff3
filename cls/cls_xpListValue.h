#ifndef CLS_CLS_XPLISTVALUE_H
#define CLS_CLS_XPLISTVALUE_H

#include <cstdint>
#include <type_traits>

#include "cls/cls_CollectionType.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "cls/cls_xpCollectionGuard.h"
#include "cls/cls_xpIdentity.h"
#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"

// Shape of the exchange values that hold a cow_List<T>: written as one list
// record of class 0x230001 ("cls_InternalList") with one value per row, and
// read back value by value. Derived is the value class; WriteBack selects
// the layout with an outside uid; ReserveOnRead makes a read size the list
// by the stored Size first.
//
// Making a value from a list, copying a value and assigning a list share the
// list's representation; no element is copied.
template <class Derived, class T, bool WriteBack, bool ReserveOnRead>
class cls_xpListValue {
 public:
  typedef cow_List<T> Container;

  static constexpr uint32_t kClassId = 0x230001;

  // Shares the list and the uid's catalog entry and copies the outside uid.
  cls_xpListValue(cls_xpListValue const&) = default;
  // Member-wise: the list, then the uid, then the outside uid.
  cls_xpListValue& operator=(cls_xpListValue const&) = default;
  // The write-back layout first hands its uid to the outside uid, if set.
  ~cls_xpListValue() = default;

  // The value's own list changes nothing. Any other list is shared and the
  // value takes a new identity.
  Derived& operator=(Container const& list) {
    if (&list != &m_List) {
      cls_Uid fresh;  // before anything changes: its allocation may fail
      m_List = list;
      m_Id.m_Uid = fresh;
    }
    return static_cast<Derived&>(*this);
  }

  // Nothing is written when the visitor cannot start its memento.
  void DBWrite(cls_WriteVisitor const& visitor) const;

  Container const& GetCow() const noexcept { return m_List; }
  cls_Uid const& GetUid() const noexcept { return m_Id.m_Uid; }
  // Null for the plain layout and when unset.
  cls_Uid* GetUidOut() const noexcept { return m_Id.GetUidOut(); }

 protected:
  // An empty list and a new identity.
  cls_xpListValue() = default;
  // An empty list sized by the capacity hint and a new identity.
  explicit cls_xpListValue(int hint) : m_List(cow_ListWithHint, hint), m_Id() {}
  // The stored list: the identity the memento gives, then the values in
  // order. uidOut (write-back layout) is kept only once the read succeeded.
  cls_xpListValue(cls_ReadVisitor const& visitor, cls_Uid* uidOut);

 private:
  // A stored Size reserves at most this many elements: the list grows past
  // it as values arrive, and a damaged Size cannot make the read allocate
  // more than a bounded table.
  static constexpr int kMaxReserve = 1 << 16;

  // The type tag: the element 0, for texts the text "0".
  static T Tag() { return T(0); }
  static T Next(cls_ReadListPrim<T>& reader) {
    if constexpr (std::is_same_v<T, cow_String>) {
      cow_String value;
      return reader.Next(value);
    } else {
      return reader.Next();
    }
  }

  Container m_List;
  cls_xpIdentity<WriteBack> m_Id;
};

template <class Derived, class T, bool WriteBack, bool ReserveOnRead>
cls_xpListValue<Derived, T, WriteBack, ReserveOnRead>::cls_xpListValue(cls_ReadVisitor const& visitor,
                                                                       cls_Uid* uidOut)
    : m_List(), m_Id(visitor.GetUid()) {
  if (cls_MementoRead* memento = visitor.GetMemento()) {
    T tag = Tag();
    cls_xpReaderGuard<cls_ReadListPrim<T>> reader(memento->MakeReadListPrim(&tag));
    if (reader) {
      if constexpr (ReserveOnRead) {
        int const size = reader->Size();
        if (size > 0) m_List.Resize(size < kMaxReserve ? size : kMaxReserve);
      }
      while (reader->HasMore()) m_List.Append(Next(*reader));
    }
  }
  m_Id.SetUidOut(uidOut);
}

template <class Derived, class T, bool WriteBack, bool ReserveOnRead>
void cls_xpListValue<Derived, T, WriteBack, ReserveOnRead>::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!visitor.StartWrite(kClassId, m_Id.m_Uid)) return;
  visitor.CheckCollectionType(cls_CollectionTypeFix(cls_CollectionType(50), static_cast<T*>(nullptr)));
  T tag = Tag();
  cls_xpWriterGuard<cls_WriteListPrim<T>> writer(visitor.GetMemento()->MakeWriteListPrim(&tag, 1));
  if (!writer) return;
  for (cow_ListIter<T> it(m_List); it.NotDone(); it.Next()) writer->WriteValue(it.CurrentItem());
}

#endif
