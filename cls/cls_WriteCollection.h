#ifndef CLS_CLS_WRITECOLLECTION_H
#define CLS_CLS_WRITECOLLECTION_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_MementoWrite;
class cls_Uid;

// Collection writers of the storage back end: each takes the values or
// objects of one collection field while it is written. The virtual
// operations keep this declaration order. A writer is deleted by its user
// when NeedsDeletion answers true.
class PLINTOR_API cls_WriteCollectionBase : public mem_AllocationOperators {
 public:
  virtual ~cls_WriteCollectionBase();
  // True.
  virtual bool NeedsDeletion() const;
};

// Writes a list of objects, one element memento after the other.
class PLINTOR_API cls_WriteListObj : public cls_WriteCollectionBase {
 public:
  ~cls_WriteListObj() override;
  virtual cls_MementoWrite* MakeWriteObj(unsigned classId, cls_Uid const& uid) = 0;
  // MakeWriteObj, without the address.
  virtual cls_MementoWrite* MakeWriteObjWithPtr(unsigned classId, cls_Uid const& uid, void const* object);
  // A null element of the class.
  virtual void WriteNull(unsigned classId) = 0;
};

// Writes an int-keyed map of objects.
class PLINTOR_API cls_WriteMapInt2Obj : public cls_WriteCollectionBase {
 public:
  ~cls_WriteMapInt2Obj() override;
  virtual cls_MementoWrite* MakeWriteObj(int const& key, unsigned classId, cls_Uid const& uid) = 0;
  // MakeWriteObj, without the address.
  virtual cls_MementoWrite* MakeWriteObjWithPtr(int const& key, unsigned classId, cls_Uid const& uid,
                                                void const* object);
  virtual void WriteNull(int const& key, unsigned classId) = 0;
};

// Writes a string-keyed map of objects.
class PLINTOR_API cls_WriteMapString2Obj : public cls_WriteCollectionBase {
 public:
  ~cls_WriteMapString2Obj() override;
  virtual cls_MementoWrite* MakeWriteObj(cow_String const& key, unsigned classId, cls_Uid const& uid) = 0;
  // MakeWriteObj, without the address.
  virtual cls_MementoWrite* MakeWriteObjWithPtr(cow_String const& key, unsigned classId, cls_Uid const& uid,
                                                void const* object);
  virtual void WriteNull(cow_String const& key, unsigned classId) = 0;
};

// Writes a list of values in list order (row by row for two-dimensional
// arrays): one block, or one value at a time.
template <class T>
class cls_WriteListPrim : public cls_WriteCollectionBase {
 public:
  ~cls_WriteListPrim() override {}
  virtual void WriteBlock(T const* values, int count) = 0;
  virtual void WriteValue(T const& value) = 0;
};

// Writes an int-keyed map of values, one entry per call.
template <class T>
class cls_WriteMapInt2Prim : public cls_WriteCollectionBase {
 public:
  ~cls_WriteMapInt2Prim() override {}
  virtual void Write(int const& key, T const& value) = 0;
};

// Writes a string-keyed map of values, one entry per call.
template <class T>
class cls_WriteMapString2Prim : public cls_WriteCollectionBase {
 public:
  ~cls_WriteMapString2Prim() override {}
  virtual void Write(cow_String const& key, T const& value) = 0;
};

// The back end's writer of integer tables; the library does not call it.
class PLINTOR_API cls_WriteIntTableInt : public mem_AllocationOperators {
 public:
  virtual ~cls_WriteIntTableInt();
  virtual void Slot1() = 0;
};

extern template class PLINTOR_API cls_WriteListPrim<int>;
extern template class PLINTOR_API cls_WriteListPrim<unsigned int>;
extern template class PLINTOR_API cls_WriteListPrim<float>;
extern template class PLINTOR_API cls_WriteListPrim<double>;
extern template class PLINTOR_API cls_WriteListPrim<bool>;
extern template class PLINTOR_API cls_WriteListPrim<cow_String>;
extern template class PLINTOR_API cls_WriteMapInt2Prim<double>;
extern template class PLINTOR_API cls_WriteMapInt2Prim<float>;
extern template class PLINTOR_API cls_WriteMapInt2Prim<int>;
extern template class PLINTOR_API cls_WriteMapInt2Prim<cow_String>;
extern template class PLINTOR_API cls_WriteMapInt2Prim<unsigned int>;
extern template class PLINTOR_API cls_WriteMapString2Prim<double>;
extern template class PLINTOR_API cls_WriteMapString2Prim<float>;
extern template class PLINTOR_API cls_WriteMapString2Prim<int>;
extern template class PLINTOR_API cls_WriteMapString2Prim<cow_String>;
extern template class PLINTOR_API cls_WriteMapString2Prim<unsigned int>;

#endif
