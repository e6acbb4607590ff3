/*
 * Forwards reads to a memento, which a child visitor obtains from its parent for a field or a base
 * part. Without a memento the forwarding calls fall back to an empty string, 0, null or a fresh
 * uid. The blob reader and the float array functions get an agent or a reader from a memento and
 * dispose of it themselves.
 */
#include "cls/cls_ReadVisitor.h"

#include <new>

#include "cls/cls_Agent.h"
#include "cls/cls_BlobReader.h"
#include "cls/cls_ReadCollection.h"

cls_ReadVisitor::cls_ReadVisitor(cls_ReadVisitor const& parent, cls_FieldHandle const& field)
    : m_Memento(parent.MakeReadObj(field)) {}

cls_ReadVisitor::cls_ReadVisitor(cls_ReadVisitor const& parent) : m_Memento(parent.MakeBaseReadObj()) {}

cls_ReadVisitor::~cls_ReadVisitor() {
  // The memento itself tells whether the visitor has to delete it.
  if (m_Memento && m_Memento->NeedsDeletion()) delete m_Memento;
}

cls_MementoRead* cls_ReadVisitor::MakeReadObj(cls_FieldHandle const& field) const {
  return m_Memento ? m_Memento->MakeReadObj(field) : nullptr;
}

cls_MementoRead* cls_ReadVisitor::MakeBaseReadObj() const {
  return m_Memento ? m_Memento->MakeBaseReadObj() : nullptr;
}

cow_String cls_ReadVisitor::DbId() const { return m_Memento ? m_Memento->DbId() : cow_String(); }

int cls_ReadVisitor::FieldIsPresent(cls_FieldHandle const& field) const {
  return m_Memento ? m_Memento->FieldIsPresent(field) : 0;
}

int cls_ReadVisitor::DataIsPresent(cls_FieldHandle const& field) const {
  return m_Memento ? m_Memento->DataIsPresent(field) : 0;
}

// Without a memento each call allocates a new identity, so two calls give different uids.
cls_Uid cls_ReadVisitor::GetUid() const { return m_Memento ? m_Memento->GetUid() : cls_Uid::AllocateUid(); }

atr_String cls_ReadVisitor::Read(cls_FieldHandle const& field, atr_String const& def) const {
  cow_String const text = Get(field, cow_String(def));
  // A new text of every byte: the stored text may hold NULs, which a copy
  // through a format would cut off.
  return atr_String(text.c_str(), text.Length());
}

int cls_ReadVisitor::ReadEnum(cls_FieldHandle const& field) const {
  return m_Memento ? m_Memento->ReadEnum(field) : 0;
}

cls_BlobReader::cls_BlobReader(cls_ReadVisitor const& visitor, cls_FieldHandle const& field, cls_Uid& uid)
    : m_Agent(nullptr), m_Memento(visitor.MakeReadObj(field)) {
  // With no memento the caller's uid is left as it was.
  if (!m_Memento) return;
  m_Agent = m_Memento->GetAgentBlob();
  uid = m_Memento->GetUid();
}

cls_BlobReader::~cls_BlobReader() {
  // The agent goes before the memento that supplied it.
  if (m_Agent && m_Agent->NeedsDeletion()) delete m_Agent;
  if (m_Memento && m_Memento->NeedsDeletion()) delete m_Memento;
}

float* cls_ReadFloatArray(cls_ReadVisitor const& visitor) {
  int n = 0;
  return cls_ReadFloatArray(visitor, n);
}

float* cls_ReadFloatArray(cls_ReadVisitor const& visitor, int& n) {
  n = 0;
  cls_MementoRead* memento = visitor.GetMemento();
  if (!memento) return nullptr;
  float tag = 0.0f;
  cls_ReadListPrim<float>* reader = memento->MakeReadListPrim(&tag);
  if (!reader) return nullptr;
  int size = reader->Size();
  reader->ValuesPerRow();
  // A size of 0 or less still gives an array of one zero, with n left at 0, so a null result means
  // failure and not an empty list.
  if (size < 0) size = 0;
  // Zeroed, so that a reader that delivers fewer values than it announced
  // leaves zeros and never garbage.
  float* values = new (std::nothrow) float[size > 0 ? size : 1]();
  if (values && size > 0) reader->ReadBlock(values, size);
  // The allocation returns null instead of throwing, so the reader is deleted on that path too.
  delete reader;
  if (values) n = size;
  return values;
}
