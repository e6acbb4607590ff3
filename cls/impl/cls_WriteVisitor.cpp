/*
 * Creates mementos for a tree of objects being written, and waits to do so until StartWrite
 * supplies the class id and uid. A root visitor is given its memento, a field or base-part visitor
 * asks its parent's memento, and an element visitor asks a request, which passes the call on to an
 * agent or a collection writer. A parent must therefore have started before its children. Parents
 * and requests are held by address and must outlive the visitors that use them. Without a memento
 * the forwarding calls do nothing or return 0 or null.
 */
#include "cls/cls_WriteVisitor.h"

#include "cls/cls_AgentRequest.h"
#include "cls/cls_Agent.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"

cls_WriteVisitor::cls_WriteVisitor(cls_MementoWrite* memento)
    : m_Parent(nullptr),
      m_Field(),
      m_BaseClassId(1),
      m_Holder(nullptr),
      m_Object(nullptr),
      m_Shared(false),
      m_Memento(memento),
      m_Request(nullptr) {}

// The value 1 means no base part to StartWrite, so a base-part visitor needs a different
// baseClassId.
cls_WriteVisitor::cls_WriteVisitor(cls_WriteVisitor const& parent, unsigned baseClassId)
    : m_Parent(&parent),
      m_Field(),
      m_BaseClassId(baseClassId),
      m_Holder(nullptr),
      m_Object(nullptr),
      m_Shared(false),
      m_Memento(nullptr),
      m_Request(nullptr) {}

// If both holder and object are given, StartWrite uses the holder and ignores the object.
cls_WriteVisitor::cls_WriteVisitor(cls_WriteVisitor const& parent, cls_FieldHandle const& field,
                                   Holder const* holder, void const* object)
    : m_Parent(&parent),
      m_Field(field),
      m_BaseClassId(1),
      m_Holder(holder),
      m_Object(object),
      m_Shared(false),
      m_Memento(nullptr),
      m_Request(nullptr) {}

cls_WriteVisitor::cls_WriteVisitor(cls_AgentRequest const& request, void const* object)
    : m_Parent(nullptr),
      m_Field(),
      m_BaseClassId(1),
      m_Holder(nullptr),
      m_Object(object),
      m_Shared(false),
      m_Memento(nullptr),
      m_Request(&request) {}

cls_WriteVisitor::~cls_WriteVisitor() {
  if (!m_Memento) return;
  // Shared output is ended while the memento still exists, so this must come before the deletion.
  if (m_Shared) m_Memento->EndSharedPtrOutput();
  if (m_Memento->NeedsDeletion()) delete m_Memento;
  m_Memento = nullptr;
}

int cls_WriteVisitor::StartWrite(unsigned classId, cls_Uid const& uid) const {
  // Repeated calls keep the first memento and ignore the new arguments. A root visitor built with
  // a memento succeeds here at once.
  if (m_Memento) return 1;
  if (m_Request) {
    m_Memento = m_Request->MakeMementoWithPtr(classId, uid, m_Object);
  } else {
    // A field or base-part visitor whose parent has no memento has nowhere
    // to write.
    cls_MementoWrite* parent = m_Parent ? m_Parent->m_Memento : nullptr;
    if (!parent) return 0;
    // The base part is tested first: with m_BaseClassId 7 the parent is asked for base 7 and
    // classId goes unused, while with 1 the visitor stands for a field.
    if (m_BaseClassId != 1) {
      m_Memento = parent->MakeBaseWriteObj(m_BaseClassId, uid);
    } else if (m_Holder) {
      m_Memento = parent->MakeWriteObj(m_Field, classId, uid, m_Holder);
    } else {
      m_Memento = parent->MakeWriteObjWithPtr(m_Field, classId, uid, m_Object);
    }
  }
  // Reached only when this call tried to make the memento, so the start is sent once and pairs
  // with the end in the destructor.
  if (m_Memento && m_Shared) m_Memento->StartSharedPtrOutput();
  // A result of 0 tells the caller to skip the object, since GetMemento would then give null.
  return m_Memento ? 1 : 0;
}

void cls_WriteVisitor::Write(cls_FieldHandle const& field, atr_String const& value) const {
  Put(field, cow_String(value));
}

void cls_WriteVisitor::WriteEnum(cls_FieldHandle const& field, int const& value) const {
  if (m_Memento) m_Memento->WriteEnum(field, value);
}

cls_MementoWrite* cls_WriteVisitor::MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                                 Holder const* holder) const {
  return m_Memento ? m_Memento->MakeWriteObj(field, classId, uid, holder) : nullptr;
}

cls_MementoWrite* cls_WriteVisitor::MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId,
                                                        cls_Uid const& uid, void const* object) const {
  return m_Memento ? m_Memento->MakeWriteObjWithPtr(field, classId, uid, object) : nullptr;
}

cls_MementoWrite* cls_WriteVisitor::MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) const {
  return m_Memento ? m_Memento->MakeBaseWriteObj(baseClassId, uid) : nullptr;
}

int cls_WriteVisitor::FieldIsPresent(cls_FieldHandle const& field) const {
  return m_Memento ? m_Memento->FieldIsPresent(field) : 0;
}

void cls_WriteVisitor::CheckCollectionType(cls_CollectionType expected) const {
  // The field name belongs to the enclosing object, so the parent's memento makes the check. Root
  // and element visitors have no parent and skip it.
  if (!m_Parent || !m_Parent->m_Memento || m_Field.GetName().Length() == 0) return;
  m_Parent->m_Memento->CheckCollectionType(expected, m_Field.GetName());
}

cls_AgentRequest::~cls_AgentRequest() = default;
// Requests that don't override this drop the object pointer and create the memento from class id
// and uid alone.
cls_MementoWrite* cls_AgentRequest::MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const*) const {
  return MakeMemento(classId, uid);
}

cls_AgentRequestListObj::~cls_AgentRequestListObj() = default;
cls_MementoWrite* cls_AgentRequestListObj::MakeMemento(unsigned classId, cls_Uid const& uid) const {
  // The index chooses the element in the agent's list, so the request can be served without a
  // collection writer.
  return m_Agent->MakeWriteObj(m_Index, classId, uid);
}
cls_MementoWrite* cls_AgentRequestListObj::MakeMementoWithPtr(unsigned classId, cls_Uid const& uid,
                                                              void const* object) const {
  return m_Agent->MakeWriteObjWithPtr(m_Index, classId, uid, object);
}

cls_WriteRequestListObj::~cls_WriteRequestListObj() = default;
cls_MementoWrite* cls_WriteRequestListObj::MakeMemento(unsigned classId, cls_Uid const& uid) const {
  // No index is passed, so the element's place is left to the writer.
  return m_Writer->MakeWriteObj(classId, uid);
}
cls_MementoWrite* cls_WriteRequestListObj::MakeMementoWithPtr(unsigned classId, cls_Uid const& uid,
                                                              void const* object) const {
  return m_Writer->MakeWriteObjWithPtr(classId, uid, object);
}

cls_WriteRequestMapInt2Obj::~cls_WriteRequestMapInt2Obj() = default;
cls_MementoWrite* cls_WriteRequestMapInt2Obj::MakeMemento(unsigned classId, cls_Uid const& uid) const {
  // The key travels in the same call as the class id and uid, so there is no separate step that
  // could pair it with the wrong object.
  return m_Writer->MakeWriteObj(m_Key, classId, uid);
}
cls_MementoWrite* cls_WriteRequestMapInt2Obj::MakeMementoWithPtr(unsigned classId, cls_Uid const& uid,
                                                                 void const* object) const {
  return m_Writer->MakeWriteObjWithPtr(m_Key, classId, uid, object);
}

cls_WriteRequestMapString2Obj::~cls_WriteRequestMapString2Obj() = default;
cls_MementoWrite* cls_WriteRequestMapString2Obj::MakeMemento(unsigned classId, cls_Uid const& uid) const {
  // The key is held by pointer and must stay alive until StartWrite has used the request.
  return m_Writer->MakeWriteObj(*m_Key, classId, uid);
}
cls_MementoWrite* cls_WriteRequestMapString2Obj::MakeMementoWithPtr(unsigned classId, cls_Uid const& uid,
                                                                    void const* object) const {
  return m_Writer->MakeWriteObjWithPtr(*m_Key, classId, uid, object);
}
