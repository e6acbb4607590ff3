#ifndef CLS_CLS_AGENT_H
#define CLS_CLS_AGENT_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_MementoWrite;
class cls_PC;
class cls_Uid;

// Storage agents of the back end: long-lived partners of a persistent
// collection that move its contents to and from storage. The virtual
// operations keep this declaration order; operations named SlotNN are the
// back end's own and the library never calls them.

// Agent of a persistent array of values. The array that lets go of the last
// share of it (Detach, then IsShared false) flushes and deletes it.
template <class T>
class cls_AgentListPrim : public mem_AllocationOperators {
 public:
  virtual ~cls_AgentListPrim() {}
  // Elements in storage.
  virtual int Size() = 0;
  // Elements in storage when the array was read.
  virtual int SizeAtAttach() = 0;
  // True: storage changed behind the array.
  virtual bool IsStale() = 0;
  // Ends every flush, also one that wrote nothing.
  virtual void EndFlush() = 0;
  virtual void WriteBlock(int start, int count, T const* values) = 0;
  // Fetches up to count values from start; answers how many it fetched.
  virtual int ReadBlock(int start, int count, T* buffer) = 0;
  virtual void Attach() = 0;
  virtual void Detach() = 0;
  // Asked after Detach: false when that owner was the last.
  virtual bool IsShared() = 0;
  // Non-zero: a flush writes nothing.
  virtual int IsReadOnly() = 0;
  virtual void SetOwner(cls_PC* owner) = 0;
};

// Agent of a blob field. Its data operations are the back end's; the
// library only creates it and deletes it when NeedsDeletion answers true.
class PLINTOR_API cls_AgentBlob : public mem_AllocationOperators {
 public:
  virtual ~cls_AgentBlob();
  virtual uint64_t Slot1() = 0;
  virtual void Slot2(uintptr_t a) = 0;
  virtual void Slot3(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot4(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot5(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot6(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot7(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot8(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot9(uintptr_t a, uintptr_t b) = 0;
  virtual void Slot10(uintptr_t a, uintptr_t b) = 0;
  // True.
  virtual bool NeedsDeletion() const;
};

// Agent of a persistent list of objects: hands out element mementos.
class PLINTOR_API cls_AgentListObj : public mem_AllocationOperators {
 public:
  virtual ~cls_AgentListObj();
  virtual void Slot1() = 0;
  virtual void Slot2() = 0;
  virtual void Slot3() = 0;
  virtual void Slot4() = 0;
  virtual void Slot5() = 0;
  virtual void Slot6() = 0;
  virtual cls_MementoWrite* MakeWriteObj(int index, unsigned classId, cls_Uid const& uid) = 0;
  // MakeWriteObj, without the address.
  virtual cls_MementoWrite* MakeWriteObjWithPtr(int index, unsigned classId, cls_Uid const& uid,
                                                void const* object);
  virtual void Slot9() = 0;
  virtual void Slot10() = 0;
  virtual void Slot11() = 0;
  virtual void Slot12() = 0;
  virtual void Slot13() = 0;
  virtual void Slot14() = 0;
};

// Agent of a persistent map of objects with keys K: hands out entry
// mementos.
template <class K>
class cls_AgentMapKey2Obj : public mem_AllocationOperators {
 public:
  virtual ~cls_AgentMapKey2Obj() {}
  virtual void Slot1() = 0;
  virtual void Slot2() = 0;
  virtual void Slot3() = 0;
  virtual void Slot4() = 0;
  virtual void Slot5() = 0;
  virtual void Slot6() = 0;
  virtual void Slot7() = 0;
  virtual void Slot8() = 0;
  virtual void Slot9() = 0;
  virtual void Slot10() = 0;
  virtual cls_MementoWrite* MakeWriteObj(K const& key, unsigned classId, cls_Uid const& uid) = 0;
  // MakeWriteObj, without the address.
  virtual cls_MementoWrite* MakeWriteObjWithPtr(K const& key, unsigned classId, cls_Uid const& uid,
                                                void const* object) {
    (void)object;
    return MakeWriteObj(key, classId, uid);
  }
  virtual void Slot13() = 0;
  virtual void Slot14() = 0;
  virtual void Slot15() = 0;
  virtual void Slot16() = 0;
  virtual void Slot17() = 0;
  virtual void Slot18() = 0;
  virtual void Slot19() = 0;
};

extern template class PLINTOR_API cls_AgentListPrim<unsigned int>;
extern template class PLINTOR_API cls_AgentListPrim<float>;
extern template class PLINTOR_API cls_AgentListPrim<double>;
extern template class PLINTOR_API cls_AgentListPrim<cow_String>;
extern template class PLINTOR_API cls_AgentListPrim<bool>;
extern template class PLINTOR_API cls_AgentListPrim<int>;
extern template class PLINTOR_API cls_AgentMapKey2Obj<int>;
extern template class PLINTOR_API cls_AgentMapKey2Obj<cow_String>;

#endif
