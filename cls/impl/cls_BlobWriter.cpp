/*
 * Opens a storage agent for a blob field and holds it for the writer's lifetime, and writes three
 * floats as a list object of their own.
 */
#include "cls/cls_BlobWriter.h"

#include "cls/cls_Agent.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"

namespace {
constexpr unsigned kBlobClassId = 0x230005;
constexpr unsigned kListClassId = 0x230001;
}  // namespace

cls_BlobWriter::cls_BlobWriter(cls_WriteVisitor const& visitor, cls_FieldHandle const& field, cls_Uid const& uid)
    : m_Agent(nullptr) {
  cls_MementoWrite* child = visitor.MakeWriteObj(field, kBlobClassId, uid, nullptr);
  if (!child) return;
  m_Agent = child->MakeAgentBlob();
  // The agent is kept beyond the memento that made it; each is deleted only if it asks for that.
  if (child->NeedsDeletion()) delete child;
}

cls_BlobWriter::~cls_BlobWriter() {
  if (m_Agent && m_Agent->NeedsDeletion()) delete m_Agent;
}

void cls_WriteFloatArray3(float const* values, cls_WriteVisitor const& visitor) {
  visitor.StartWrite(kListClassId, cls_Uid::AllocateUid());
  cls_MementoWrite* memento = visitor.GetMemento();
  if (!memento) return;
  // Only the type of tag matters here; the values come from WriteBlock.
  float tag = 0.0f;
  cls_WriteListPrim<float>* writer = memento->MakeWriteListPrim(&tag, 1);
  if (!writer) return;
  writer->WriteBlock(values, 3);
  if (writer->NeedsDeletion()) delete writer;
}
