/*
 * Describes one version of a persistent class: its ids, reader, destructor function and
 * attributes. The Add methods return the object itself, so a registration can chain them after
 * construction. Ctor and DeleteCow then call the stored functions, and do nothing when none is
 * set.
 */
#include "cls/cls_ClassMetadata.h"

#include "cow/cow_abort.h"
#include "vessik/aio_cerr.h"

cls_ClassMetadata::cls_ClassMetadata(cow_String const& className, uint32_t classId, int32_t version,
                                     cls_ReaderFn reader, uint32_t baseClassId)
    : m_ClassName(className),
      m_ClassId(classId),
      m_BaseClassId(baseClassId),
      m_Reader(reader),
      m_Dtor(nullptr),
      m_ExtentQuantum(4),
      m_Version(version),
      m_Attributes() {
  // A class that is its own base would make a walk up the base ids stand still, so the program
  // stops here.
  if (baseClassId == classId) {
    aio_cerr.print("ODB metadat for class: ").print(className.c_str()).print("\n");
    aio_cerr.print("  Is incorrectly defined.  The base class ID is\n");
    aio_cerr.print("  the same as the class ID.  Please correct this.\n");
    aio_cerr.flush();
    cow_abort();
  }
}

cls_ClassMetadata::~cls_ClassMetadata() = default;

// DBWrite and Delete do nothing at this level.
void cls_ClassMetadata::DBWrite(void const*, cls_WriteVisitor const&) const {}

void cls_ClassMetadata::Delete(void*) const {}

void cls_ClassMetadata::DeleteCow(cls_CowCarrier* holder) const {
  if (m_Dtor) m_Dtor(holder);
}

void* cls_ClassMetadata::Ctor(cls_ReadVisitor const& visitor) const { return m_Reader ? m_Reader(visitor) : nullptr; }

cls_ClassMetadata& cls_ClassMetadata::AddDtor(cls_DtorFn dtor) {
  m_Dtor = dtor;
  return *this;
}

cls_ClassMetadata& cls_ClassMetadata::AddTableExtentQuantum(int32_t quantum) {
  m_ExtentQuantum = quantum;
  return *this;
}

cls_ClassMetadata& cls_ClassMetadata::AddAttribute(cls_FieldHandle const& field, cls_AttributeType type,
                                                   uint32_t size, cls_CollectionType collection) {
  // Attributes are keyed by field name.
  m_Attributes.Insert(field.GetName(), cls_AttributeMetadata(field, type, size, collection));
  return *this;
}

// Gives -1 when there are no attributes, so the result plus one is a free id even then.
int32_t cls_ClassMetadata::MaxFieldID() const {
  int32_t result = -1;
  cls_AttributeTreeIterator it(m_Attributes);
  for (it.First(); !it.IsDone(); it.Next()) {
    int32_t const id = it.CurrentValue().GetField().GetId();
    if (id > result) result = id;
  }
  return result;
}
