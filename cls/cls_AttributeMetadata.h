#ifndef CLS_CLS_ATTRIBUTEMETADATA_H
#define CLS_CLS_ATTRIBUTEMETADATA_H

#include <cstdint>

#include "cls/cls_CollectionType.h"
#include "cls/cls_FieldHandle.h"
#include "cow/cow_String.h"
#include "cow/cow_StringBtree.h"
#include "typ/plintor_api.h"

// Kinds of persistent fields, as the storage back end sees them.
enum cls_AttributeType : int32_t {
  cls_AttrNone = 0,
  cls_AttrInt = 5,         // 32-bit integers and enumerations
  cls_AttrUnsigned = 7,    // unsigned 32-bit system error codes
  cls_AttrString = 11,     // cow_String
  cls_AttrTrString = 12,   // atr_String
  cls_AttrReference = 15,  // another persistent object; the size holds its class id
  cls_AttrFloat3 = 16      // three floats
};

// One persistent field of a class: its handle, kind, size (1 for plain
// fields, the referenced class id for references) and collection code (0
// for a field that is no collection). The default is the attribute tree's
// missing value: id -1, empty name, kind 0, size 1, collection 0.
class PLINTOR_API cls_AttributeMetadata {
 public:
  cls_AttributeMetadata() : m_Field(), m_Type(cls_AttrNone), m_Size(1), m_Collection(cls_NoCollection) {}
  cls_AttributeMetadata(cls_FieldHandle const& field, cls_AttributeType type, uint32_t size,
                        cls_CollectionType collection)
      : m_Field(field), m_Type(type), m_Size(size), m_Collection(collection) {}
  cls_AttributeMetadata(cls_AttributeMetadata const& o) = default;
  cls_AttributeMetadata& operator=(cls_AttributeMetadata const& o) = default;
  ~cls_AttributeMetadata() = default;

  cls_FieldHandle const& GetField() const { return m_Field; }
  cls_AttributeType GetType() const { return m_Type; }
  uint32_t GetSize() const { return m_Size; }
  cls_CollectionType GetCollection() const { return m_Collection; }

 private:
  cls_FieldHandle m_Field;
  cls_AttributeType m_Type;
  uint32_t m_Size;
  cls_CollectionType m_Collection;
};

// A class's attributes by field name, walked in ascending name order.
typedef omi_Btree<cow_String, cls_AttributeMetadata> cls_AttributeTree;
typedef omi_BtreeIterator<cow_String, cls_AttributeMetadata> cls_AttributeTreeIterator;

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, cow_String, cls_AttributeMetadata)

#endif
