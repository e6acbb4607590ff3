#ifndef CLS_CLS_BLOBREADER_H
#define CLS_CLS_BLOBREADER_H

#include "typ/plintor_api.h"

class cls_AgentBlob;
class cls_FieldHandle;
class cls_MementoRead;
class cls_ReadVisitor;
class cls_Uid;

// Opens a stored blob field: its child memento and blob agent, both
// released with the reader, and its identity.
class PLINTOR_API cls_BlobReader {
 public:
  // uid is given the blob's stored identity (left as it is when the visitor
  // has no memento or the back end gives no child).
  cls_BlobReader(cls_ReadVisitor const& visitor, cls_FieldHandle const& field, cls_Uid& uid);
  cls_BlobReader(cls_BlobReader const&) = delete;
  cls_BlobReader& operator=(cls_BlobReader const&) = delete;
  ~cls_BlobReader();

  cls_AgentBlob* GetAgent() const { return m_Agent; }

 private:
  cls_AgentBlob* m_Agent;
  cls_MementoRead* m_Memento;
};

// Reads a float list field into a new array (delete[] it); null when the
// visitor has no memento or the back end gives no reader.
PLINTOR_API float* cls_ReadFloatArray(cls_ReadVisitor const& visitor);
// The same; n receives the number of floats in the array (0 with a null
// result). The values are zero where the reader delivered none.
PLINTOR_API float* cls_ReadFloatArray(cls_ReadVisitor const& visitor, int& n);

#endif
