#ifndef CLS_CLS_BLOBWRITER_H
#define CLS_CLS_BLOBWRITER_H

#include "typ/plintor_api.h"

class cls_AgentBlob;
class cls_FieldHandle;
class cls_Uid;
class cls_WriteVisitor;

// Opens a blob field: makes the field's child memento (class id 0x230005,
// no holder), takes its blob agent and releases the child. The agent is
// released with the writer.
class PLINTOR_API cls_BlobWriter {
 public:
  cls_BlobWriter(cls_WriteVisitor const& visitor, cls_FieldHandle const& field, cls_Uid const& uid);
  cls_BlobWriter(cls_BlobWriter const&) = delete;
  cls_BlobWriter& operator=(cls_BlobWriter const&) = delete;
  ~cls_BlobWriter();

  // Null when the visitor had no memento or the back end gave no agent.
  cls_AgentBlob* GetAgent() const { return m_Agent; }

 private:
  cls_AgentBlob* m_Agent;
};

// Writes three floats as a float list of one value per row, under a new
// identity each call.
PLINTOR_API void cls_WriteFloatArray3(float const* values, cls_WriteVisitor const& visitor);

#endif
