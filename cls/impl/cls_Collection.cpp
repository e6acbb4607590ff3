/*
 * Gives the collection readers, writers and agents their default behaviour and instantiates their
 * templates for the supported element types. The destructors are defined here, out of line. The
 * defaults settle two things: who deletes an object, and what happens to an object pointer that a
 * writer has no use for.
 */
#include "cls/cls_Agent.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_WriteCollection.h"

cls_WriteCollectionBase::~cls_WriteCollectionBase() = default;
// True tells the user of the writer to delete it when done, as cls_WriteFloatArray3 does. A class
// whose objects are owned elsewhere has to override this with false.
bool cls_WriteCollectionBase::NeedsDeletion() const { return true; }

cls_WriteListObj::~cls_WriteListObj() = default;
// The default drops the pointer and goes on to MakeWriteObj, so a writer overrides this only if it
// needs the object's address.
cls_MementoWrite* cls_WriteListObj::MakeWriteObjWithPtr(unsigned classId, cls_Uid const& uid, void const*) {
  return MakeWriteObj(classId, uid);
}

cls_WriteMapInt2Obj::~cls_WriteMapInt2Obj() = default;
// The same fallback, with the map key passed on.
cls_MementoWrite* cls_WriteMapInt2Obj::MakeWriteObjWithPtr(int const& key, unsigned classId, cls_Uid const& uid,
                                                           void const*) {
  return MakeWriteObj(key, classId, uid);
}

cls_WriteMapString2Obj::~cls_WriteMapString2Obj() = default;
cls_MementoWrite* cls_WriteMapString2Obj::MakeWriteObjWithPtr(cow_String const& key, unsigned classId,
                                                              cls_Uid const& uid, void const*) {
  return MakeWriteObj(key, classId, uid);
}

cls_WriteIntTableInt::~cls_WriteIntTableInt() = default;

// A further element type needs a line in each family of templates that should support it.
template class cls_WriteListPrim<int>;
template class cls_WriteListPrim<unsigned int>;
template class cls_WriteListPrim<float>;
template class cls_WriteListPrim<double>;
template class cls_WriteListPrim<bool>;
template class cls_WriteListPrim<cow_String>;
template class cls_WriteMapInt2Prim<double>;
template class cls_WriteMapInt2Prim<float>;
template class cls_WriteMapInt2Prim<int>;
template class cls_WriteMapInt2Prim<cow_String>;
template class cls_WriteMapInt2Prim<unsigned int>;
template class cls_WriteMapString2Prim<double>;
template class cls_WriteMapString2Prim<float>;
template class cls_WriteMapString2Prim<int>;
template class cls_WriteMapString2Prim<cow_String>;
template class cls_WriteMapString2Prim<unsigned int>;

cls_ReadCollectionBase::~cls_ReadCollectionBase() = default;
// The same ownership rule as for writers: by default the user deletes the reader.
bool cls_ReadCollectionBase::NeedsDeletion() const { return true; }
// The string reader is a specialisation of its own, so its destructor is defined here and it does
// not appear among the instantiations below.
cls_ReadListPrim<cow_String>::~cls_ReadListPrim() = default;
cls_ReadMapString2Obj::~cls_ReadMapString2Obj() = default;
cls_ReadListObj::~cls_ReadListObj() = default;
cls_ReadMapInt2Obj::~cls_ReadMapInt2Obj() = default;
cls_ReadIntTableInt::~cls_ReadIntTableInt() = default;

template class cls_ReadListPrim<int>;
template class cls_ReadListPrim<unsigned int>;
template class cls_ReadListPrim<float>;
template class cls_ReadListPrim<double>;
template class cls_ReadListPrim<bool>;
template class cls_ReadMapInt2Prim<double>;
template class cls_ReadMapInt2Prim<float>;
template class cls_ReadMapInt2Prim<int>;
template class cls_ReadMapInt2Prim<cow_String>;
template class cls_ReadMapInt2Prim<unsigned int>;
template class cls_ReadMapString2Prim<double>;
template class cls_ReadMapString2Prim<float>;
template class cls_ReadMapString2Prim<int>;
template class cls_ReadMapString2Prim<cow_String>;
template class cls_ReadMapString2Prim<unsigned int>;

cls_AgentBlob::~cls_AgentBlob() = default;
// cls_BlobWriter asks this in its destructor before it deletes the agent.
bool cls_AgentBlob::NeedsDeletion() const { return true; }

cls_AgentListObj::~cls_AgentListObj() = default;
// Agents address by index, which is passed on while the pointer is dropped.
cls_MementoWrite* cls_AgentListObj::MakeWriteObjWithPtr(int index, unsigned classId, cls_Uid const& uid,
                                                        void const*) {
  return MakeWriteObj(index, classId, uid);
}

template class cls_AgentListPrim<unsigned int>;
template class cls_AgentListPrim<float>;
template class cls_AgentListPrim<double>;
template class cls_AgentListPrim<cow_String>;
template class cls_AgentListPrim<bool>;
template class cls_AgentListPrim<int>;
// Agents for maps to objects exist for int and string keys.
template class cls_AgentMapKey2Obj<int>;
template class cls_AgentMapKey2Obj<cow_String>;
