#ifndef CLS_CLS_MEMENTOREAD_H
#define CLS_CLS_MEMENTOREAD_H

#include <cstdint>

#include "cls/cls_FieldHandle.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_AgentBlob;
class cls_Uid;
class cls_ReadListObj;
class cls_ReadMapInt2Obj;
class cls_ReadMapString2Obj;
template <class T>
class cls_ReadListPrim;
template <class T>
class cls_ReadMapInt2Prim;
template <class T>
class cls_ReadMapString2Prim;
template <class T>
class cls_AgentListPrim;

// The storage back end's memento of one stored object (or of its base-class
// part) being read. The virtual operations keep this declaration order.
// Operations named SlotNN are the back end's own; the library never calls
// them. Same-named operations are overloads: a back end that overrides some
// of them brings the others in with a using-declaration.
//
// Child mementos are deleted by their user when NeedsDeletion answers true;
// collection readers are always deleted after use.
class PLINTOR_API cls_MementoRead : public mem_AllocationOperators {
 public:
  virtual ~cls_MementoRead();
  virtual bool NeedsDeletion();
  virtual cow_String const& DbId() = 0;
  // The stored object's identity.
  virtual cls_Uid const& GetUid() = 0;
  virtual int FieldIsPresent(cls_FieldHandle const& field) = 0;
  virtual int DataIsPresent(cls_FieldHandle const& field) = 0;
  virtual void* Slot6() = 0;
  virtual cls_MementoRead* MakeReadObj(cls_FieldHandle const& field) = 0;
  virtual cls_MementoRead* MakeBaseReadObj() = 0;
  // Each answers the stored value, or the default when the field is missing.
  virtual cow_String Read(cls_FieldHandle const& field, cow_String const& def) = 0;
  virtual double Read(cls_FieldHandle const& field, double const& def) = 0;
  virtual float Read(cls_FieldHandle const& field, float const& def) = 0;
  virtual unsigned int Read(cls_FieldHandle const& field, unsigned int const& def) = 0;
  virtual int Read(cls_FieldHandle const& field, int const& def) = 0;
  virtual unsigned short Read(cls_FieldHandle const& field, unsigned short const& def) = 0;
  virtual short Read(cls_FieldHandle const& field, short const& def) = 0;
  virtual unsigned char Read(cls_FieldHandle const& field, unsigned char const& def) = 0;
  virtual char Read(cls_FieldHandle const& field, char const& def) = 0;
  virtual bool Read(cls_FieldHandle const& field, bool const& def) = 0;
  virtual int ReadEnum(cls_FieldHandle const& field) = 0;
  virtual void* Slot20() = 0;
  virtual void* Slot21() = 0;
  virtual cls_ReadListObj* MakeReadListObj() = 0;
  virtual cls_ReadMapInt2Obj* MakeReadMapInt2Obj() = 0;
  virtual void* Slot24() = 0;
  virtual cls_ReadMapString2Obj* MakeReadMapString2Obj() = 0;
  virtual cls_ReadListPrim<bool>* MakeReadListPrim(bool* tag) = 0;
  virtual cls_ReadListPrim<cow_String>* MakeReadListPrim(cow_String* tag) = 0;
  virtual cls_ReadListPrim<float>* MakeReadListPrim(float* tag) = 0;
  virtual cls_ReadListPrim<double>* MakeReadListPrim(double* tag) = 0;
  virtual cls_ReadListPrim<unsigned int>* MakeReadListPrim(unsigned int* tag) = 0;
  virtual cls_ReadListPrim<int>* MakeReadListPrim(int* tag) = 0;
  virtual cls_ReadMapInt2Prim<unsigned int>* MakeReadMapInt2Prim(unsigned int* tag) = 0;
  virtual cls_ReadMapInt2Prim<cow_String>* MakeReadMapInt2Prim(cow_String* tag) = 0;
  virtual cls_ReadMapInt2Prim<int>* MakeReadMapInt2Prim(int* tag) = 0;
  virtual cls_ReadMapInt2Prim<float>* MakeReadMapInt2Prim(float* tag) = 0;
  virtual cls_ReadMapInt2Prim<double>* MakeReadMapInt2Prim(double* tag) = 0;
  virtual void* Slot37(uintptr_t word) = 0;
  virtual void* Slot38(uintptr_t word) = 0;
  virtual void* Slot39(uintptr_t word) = 0;
  virtual void* Slot40(uintptr_t word) = 0;
  virtual void* Slot41(uintptr_t word) = 0;
  virtual void* Slot42(uintptr_t word) = 0;
  virtual cls_ReadMapString2Prim<unsigned int>* MakeReadMapString2Prim(unsigned int* tag) = 0;
  virtual cls_ReadMapString2Prim<cow_String>* MakeReadMapString2Prim(cow_String* tag) = 0;
  virtual cls_ReadMapString2Prim<int>* MakeReadMapString2Prim(int* tag) = 0;
  virtual cls_ReadMapString2Prim<float>* MakeReadMapString2Prim(float* tag) = 0;
  virtual cls_ReadMapString2Prim<double>* MakeReadMapString2Prim(double* tag) = 0;
  virtual void* Slot48() = 0;
  virtual void* Slot49() = 0;
  virtual void* Slot50() = 0;
  // The agent of a stored persistent array; the tag selects the element type.
  virtual cls_AgentListPrim<bool>* GetAgentListPrim(bool* tag) = 0;
  virtual cls_AgentListPrim<double>* GetAgentListPrim(double* tag) = 0;
  virtual cls_AgentListPrim<float>* GetAgentListPrim(float* tag) = 0;
  virtual cls_AgentListPrim<int>* GetAgentListPrim(int* tag) = 0;
  virtual cls_AgentListPrim<cow_String>* GetAgentListPrim(cow_String* tag) = 0;
  virtual void* Slot56(uintptr_t word) = 0;
  virtual cls_AgentBlob* GetAgentBlob() = 0;
  virtual void* Slot58() = 0;
};

#endif
