#ifndef CLS_CLS_CLASSMETADATAHLD_H
#define CLS_CLS_CLASSMETADATAHLD_H

#include <cstddef>

#include "cow/cow_CountedHld.h"
#include "vessik/mem_Alloc.h"

class cls_ClassMetadata;

// Shared handle of a class's metadata: the value of the class registrar's
// indexes and the element of its lists. An empty handle stands for "no
// class". The last handle deletes the metadata, so code that releases a
// non-empty handle sees the full cls_ClassMetadata.
class cls_ClassMetadataHld : public cow_CountedHld<cls_ClassMetadata> {
 public:
  // An empty handle; the adopting constructor from a metadata pointer is the
  // counted holder's. Everything is defined where used, so this header needs
  // only the declaration of cls_ClassMetadata.
  cls_ClassMetadataHld() = default;
  using cow_CountedHld<cls_ClassMetadata>::cow_CountedHld;
  cls_ClassMetadataHld(cls_ClassMetadataHld const& o) noexcept = default;
  ~cls_ClassMetadataHld() = default;
  cls_ClassMetadataHld& operator=(cls_ClassMetadataHld const& o) noexcept = default;

  // Arrays of handles come in one block from the small-object allocator.
  static void* operator new[](size_t size) { return mem_OperatorNewTinyThrow(size); }
  static void operator delete[](void* p) noexcept { mem_Free(p); }
};

#endif
