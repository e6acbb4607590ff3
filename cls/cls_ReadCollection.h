#ifndef CLS_CLS_READCOLLECTION_H
#define CLS_CLS_READCOLLECTION_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_MementoRead;

// Collection readers of the storage back end: each gives back the values or
// objects of one stored collection field. The virtual operations keep this
// declaration order; operations named SlotNN are the back end's own. The
// library deletes every reader it obtains as soon as its values are read,
// without asking NeedsDeletion.
class PLINTOR_API cls_ReadCollectionBase : public mem_AllocationOperators {
 public:
  virtual ~cls_ReadCollectionBase();
  // True.
  virtual bool NeedsDeletion() const;
};

// Reads a list of values: either Size, ValuesPerRow and one ReadBlock of
// the whole list, or Size and then HasMore and Next per value.
template <class T>
class cls_ReadListPrim : public cls_ReadCollectionBase {
 public:
  ~cls_ReadListPrim() override {}
  virtual int Size() = 0;
  // What the writer was given: 1 for lists, the column count for
  // two-dimensional arrays.
  virtual int ValuesPerRow() = 0;
  // Non-zero while values remain.
  virtual int HasMore() = 0;
  virtual void ReadBlock(T* buffer, int count) = 0;
  virtual T Next() = 0;
};

// The text list hands its next value through the caller's buffer.
template <>
class PLINTOR_API cls_ReadListPrim<cow_String> : public cls_ReadCollectionBase {
 public:
  ~cls_ReadListPrim() override;
  virtual int Size() = 0;
  virtual int ValuesPerRow() = 0;
  virtual int HasMore() = 0;
  virtual void ReadBlock(cow_String* buffer, int count) = 0;
  // Stores the next value in buffer and returns buffer.
  virtual cow_String& Next(cow_String& buffer) = 0;
};

// Reads an int-keyed map of values: HasMore before each entry, then Value
// and Key of the entry.
template <class T>
class cls_ReadMapInt2Prim : public cls_ReadCollectionBase {
 public:
  ~cls_ReadMapInt2Prim() override {}
  virtual void Slot2() = 0;
  virtual int HasMore() = 0;
  // Each stores the current entry's value or key in the buffer, returns the
  // buffer and, after Key, moves to the next entry.
  virtual T& Value(T& buffer) = 0;
  virtual int& Key(int& buffer) = 0;
};

// Reads a string-keyed map of values, as the int-keyed reader.
template <class T>
class cls_ReadMapString2Prim : public cls_ReadCollectionBase {
 public:
  ~cls_ReadMapString2Prim() override {}
  virtual void Slot2() = 0;
  virtual int HasMore() = 0;
  virtual T& Value(T& buffer) = 0;
  virtual cow_String& Key(cow_String& buffer) = 0;
};

// Reads a string-keyed map of objects: HasMore before each entry, then the
// entry's memento and its key.
class PLINTOR_API cls_ReadMapString2Obj : public cls_ReadCollectionBase {
 public:
  ~cls_ReadMapString2Obj() override;
  virtual int HasMore() = 0;
  virtual cow_String& Key(cow_String& buffer) = 0;
  virtual void Slot4() = 0;
  // The current entry's object; its user deletes it when NeedsDeletion
  // answers true.
  virtual cls_MementoRead* MakeReadObj() = 0;
};

// The back end's reader of object lists; the library does not call it.
class PLINTOR_API cls_ReadListObj : public cls_ReadCollectionBase {
 public:
  ~cls_ReadListObj() override;
  virtual void Slot2() = 0;
  virtual void Slot3() = 0;
  virtual void Slot4() = 0;
  virtual void Slot5() = 0;
  virtual void Slot6() = 0;
  virtual void Slot7() = 0;
};

// The back end's reader of int-keyed object maps; the library does not
// call it.
class PLINTOR_API cls_ReadMapInt2Obj : public cls_ReadCollectionBase {
 public:
  ~cls_ReadMapInt2Obj() override;
  virtual void Slot2() = 0;
  virtual void Slot3() = 0;
  virtual void Slot4() = 0;
  virtual void Slot5() = 0;
  virtual void Slot6() = 0;
};

// The back end's reader of integer tables; the library does not call it.
class PLINTOR_API cls_ReadIntTableInt : public mem_AllocationOperators {
 public:
  virtual ~cls_ReadIntTableInt();
  virtual void Slot1() = 0;
  virtual void Slot2() = 0;
  virtual void Slot3() = 0;
  virtual void Slot4() = 0;
};

extern template class PLINTOR_API cls_ReadListPrim<int>;
extern template class PLINTOR_API cls_ReadListPrim<unsigned int>;
extern template class PLINTOR_API cls_ReadListPrim<float>;
extern template class PLINTOR_API cls_ReadListPrim<double>;
extern template class PLINTOR_API cls_ReadListPrim<bool>;
extern template class PLINTOR_API cls_ReadMapInt2Prim<double>;
extern template class PLINTOR_API cls_ReadMapInt2Prim<float>;
extern template class PLINTOR_API cls_ReadMapInt2Prim<int>;
extern template class PLINTOR_API cls_ReadMapInt2Prim<cow_String>;
extern template class PLINTOR_API cls_ReadMapInt2Prim<unsigned int>;
extern template class PLINTOR_API cls_ReadMapString2Prim<double>;
extern template class PLINTOR_API cls_ReadMapString2Prim<float>;
extern template class PLINTOR_API cls_ReadMapString2Prim<int>;
extern template class PLINTOR_API cls_ReadMapString2Prim<cow_String>;
extern template class PLINTOR_API cls_ReadMapString2Prim<unsigned int>;

#endif
