#ifndef CLS_CLS_MEMENTOWRITE_H
#define CLS_CLS_MEMENTOWRITE_H

#include <cstdint>

#include "cls/cls_CollectionType.h"
#include "cls/cls_FieldHandle.h"
#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_AgentBlob;
class cls_AgentProxy;
class cls_Uid;
class cls_WriteListObj;
class cls_WriteMapInt2Obj;
class cls_WriteMapString2Obj;
template <class T>
class cls_WriteListPrim;
template <class T>
class cls_WriteMapInt2Prim;
template <class T>
class cls_WriteMapString2Prim;
template <class T>
class cls_AgentListPrim;

// The storage back end's memento of one object (or of the base-class part
// of one) being written. The virtual operations keep this declaration
// order. Operations named SlotNN are the back end's own; the library never
// calls them. Same-named operations are overloads: a back end that
// overrides some of them brings the others in with a using-declaration.
//
// Every memento, collection writer and blob agent obtained here is deleted
// by its user when its NeedsDeletion answers true; a back end that keeps
// ownership answers false.
class PLINTOR_API cls_MementoWrite : public mem_AllocationOperators {
 public:
  typedef cow_COW<int, cow_Direct<int>> Holder;

  virtual ~cls_MementoWrite();
  virtual bool NeedsDeletion();
  virtual int FieldIsPresent(cls_FieldHandle const& field) = 0;
  virtual cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                                void const* object) = 0;
  virtual cls_MementoWrite* MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                         Holder const* holder) = 0;
  virtual cls_MementoWrite* MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) = 0;
  virtual void WriteNull(cls_FieldHandle const& field) = 0;
  virtual void Write(cls_FieldHandle const& field, cow_String const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, double const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, float const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, unsigned int const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, int const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, unsigned short const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, short const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, unsigned char const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, char const& value) = 0;
  virtual void Write(cls_FieldHandle const& field, bool const& value) = 0;
  virtual void WriteEnum(cls_FieldHandle const& field, int const& value) = 0;
  virtual cls_WriteListObj* MakeWriteListObj(int count) = 0;
  virtual cls_WriteMapInt2Obj* MakeWriteMapInt2Obj() = 0;
  virtual void* Slot20() = 0;
  virtual cls_WriteMapString2Obj* MakeWriteMapString2Obj() = 0;
  // Values per row: 1 for lists, the column count for two-dimensional arrays.
  virtual cls_WriteListPrim<bool>* MakeWriteListPrim(bool* tag, int valuesPerRow) = 0;
  virtual cls_WriteListPrim<cow_String>* MakeWriteListPrim(cow_String* tag, int valuesPerRow) = 0;
  virtual cls_WriteListPrim<float>* MakeWriteListPrim(float* tag, int valuesPerRow) = 0;
  virtual cls_WriteListPrim<double>* MakeWriteListPrim(double* tag, int valuesPerRow) = 0;
  virtual cls_WriteListPrim<unsigned int>* MakeWriteListPrim(unsigned int* tag, int valuesPerRow) = 0;
  virtual cls_WriteListPrim<int>* MakeWriteListPrim(int* tag, int valuesPerRow) = 0;
  virtual cls_WriteMapInt2Prim<unsigned int>* MakeWriteMapInt2Prim(unsigned int* tag) = 0;
  virtual cls_WriteMapInt2Prim<cow_String>* MakeWriteMapInt2Prim(cow_String* tag) = 0;
  virtual cls_WriteMapInt2Prim<int>* MakeWriteMapInt2Prim(int* tag) = 0;
  virtual cls_WriteMapInt2Prim<float>* MakeWriteMapInt2Prim(float* tag) = 0;
  virtual cls_WriteMapInt2Prim<double>* MakeWriteMapInt2Prim(double* tag) = 0;
  virtual void* Slot33(uintptr_t word) = 0;
  virtual void* Slot34(uintptr_t word) = 0;
  virtual void* Slot35(uintptr_t word) = 0;
  virtual void* Slot36(uintptr_t word) = 0;
  virtual void* Slot37(uintptr_t word) = 0;
  virtual void* Slot38(uintptr_t word) = 0;
  virtual cls_WriteMapString2Prim<unsigned int>* MakeWriteMapString2Prim(unsigned int* tag) = 0;
  virtual cls_WriteMapString2Prim<cow_String>* MakeWriteMapString2Prim(cow_String* tag) = 0;
  virtual cls_WriteMapString2Prim<int>* MakeWriteMapString2Prim(int* tag) = 0;
  virtual cls_WriteMapString2Prim<float>* MakeWriteMapString2Prim(float* tag) = 0;
  virtual cls_WriteMapString2Prim<double>* MakeWriteMapString2Prim(double* tag) = 0;
  virtual void* Slot44() = 0;
  virtual void* Slot45() = 0;
  virtual void* Slot46() = 0;
  // The agent of a persistent array; the tag selects the element type.
  virtual cls_AgentListPrim<bool>* MakeAgentListPrim(bool* tag, int count) = 0;
  virtual cls_AgentListPrim<double>* MakeAgentListPrim(double* tag, int count) = 0;
  virtual cls_AgentListPrim<float>* MakeAgentListPrim(float* tag, int count) = 0;
  virtual cls_AgentListPrim<int>* MakeAgentListPrim(int* tag, int count) = 0;
  virtual cls_AgentListPrim<cow_String>* MakeAgentListPrim(cow_String* tag, int count) = 0;
  virtual void* Slot52(uintptr_t word) = 0;
  virtual cls_AgentBlob* MakeAgentBlob() = 0;
  virtual void CheckCollectionType(cls_CollectionType expected, cow_String const& fieldName) = 0;
  // False.
  virtual bool CopyBranch(cls_AgentProxy* proxy, cls_FieldHandle const& field);
  // Bracket what a visitor marked as shared writes; both do nothing.
  virtual void StartSharedPtrOutput();
  virtual void EndSharedPtrOutput();
};

#endif
