#ifndef CLS_CLS_XP2DARRAYVALUE_H
#define CLS_CLS_XP2DARRAYVALUE_H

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
#include "cls/cls_xpIdentity.h"
#include "cow/cow_2DArray.h"

// Shape of the exchange values that hold a cow_2DArray<T>: written as one
// list record of class 0x230001 ("cls_InternalList") with the column count
// as values per row, row by row, and read back into an array of the stored
// shape. Derived is the value class; WriteBack selects the layout with an
// outside uid. Making a value from an array, copying a value and assigning
// an array share the array's representation.
template <class Derived, class T, bool WriteBack>
class cls_xp2DArrayValue {
 public:
  typedef cow_2DArray<T> Container;

  static constexpr uint32_t kClassId = 0x230001;

  cls_xp2DArrayValue(cls_xp2DArrayValue const&) = default;
  // Member-wise: the array, then the uid, then the outside uid.
  cls_xp2DArrayValue& operator=(cls_xp2DArrayValue const&) = default;
  ~cls_xp2DArrayValue() = default;

  // The value's own array changes nothing. Any other array is shared and
  // the value takes a new identity.
  Derived& operator=(Container const& array) {
    if (&array != &m_Array) {
      cls_Uid fresh;
      m_Array = array;
      m_Id.m_Uid = fresh;
    }
    return static_cast<Derived&>(*this);
  }

  // Nothing is written when the visitor cannot start its memento.
  void DBWrite(cls_WriteVisitor const& visitor) const;

  Container const& GetCow() const noexcept { return m_Array; }
  cls_Uid const& GetUid() const noexcept { return m_Id.m_Uid; }
  cls_Uid* GetUidOut() const noexcept { return m_Id.GetUidOut(); }

 protected:
  // An array of the shape with elements not initialised, a new identity.
  cls_xp2DArrayValue(int rows, int cols) : m_Array(rows, cols), m_Id() {}
  // The stored array. Its shape is the stored values per row as columns and
  // the stored Size divided by them as rows; a dimension of 0 or below
  // leaves the array 0 x 0 and its values unread. Values beyond the shape
  // are read and dropped. uidOut (write-back layout) is kept only once the
  // read succeeded.
  cls_xp2DArrayValue(cls_ReadVisitor const& visitor, cls_Uid* uidOut);

 private:
  Container m_Array;
  cls_xpIdentity<WriteBack> m_Id;
};

template <class Derived, class T, bool WriteBack>
cls_xp2DArrayValue<Derived, T, WriteBack>::cls_xp2DArrayValue(cls_ReadVisitor const& visitor, cls_Uid* uidOut)
    : m_Array(0, 0), m_Id(visitor.GetUid()) {
  if (cls_MementoRead* memento = visitor.GetMemento()) {
    T tag = T(0);
    cls_xpReaderGuard<cls_ReadListPrim<T>> reader(memento->MakeReadListPrim(&tag));
    int const cols = reader ? reader->ValuesPerRow() : 0;
    int const rows = cols > 0 ? reader->Size() / cols : 0;
    if (rows > 0) {
      m_Array = Container(rows, cols);
      cow_2DArrayRep<T>& rep = m_Array.Get();
      int64_t const count = int64_t(rows) * cols;
      for (int64_t k = 0; reader->HasMore(); ++k) {
        T const value = reader->Next();
        if (k < count) rep.m_Data[k] = value;
      }
    }
  }
  m_Id.SetUidOut(uidOut);
}

template <class Derived, class T, bool WriteBack>
void cls_xp2DArrayValue<Derived, T, WriteBack>::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!visitor.StartWrite(kClassId, m_Id.m_Uid)) return;
  visitor.CheckCollectionType(cls_CollectionTypeFix(cls_CollectionType(80), static_cast<T*>(nullptr)));
  // Read through the shared representation: writing unshares nothing.
  cow_2DArrayRep<T> const& rep = m_Array.ConstGet();
  T tag = T(0);
  cls_xpWriterGuard<cls_WriteListPrim<T>> writer(visitor.GetMemento()->MakeWriteListPrim(&tag, rep.m_Cols));
  if (!writer) return;
  int64_t const count = int64_t(rep.m_Rows) * rep.m_Cols;
  for (int64_t k = 0; k < count; ++k) writer->WriteValue(rep.m_Data[k]);
}

#endif
