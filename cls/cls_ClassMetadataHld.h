#ifndef CLS_CLS_CLASSMETADATAHLD_H
#define CLS_CLS_CLASSMETADATAHLD_H

#include <cstddef>

#include "cow/cow_CountedHld.h"
#include "typ/plintor_api.h"
#include "vessik/mem_Alloc.h"

class cls_ClassMetadata;

// Shared handle of a class's metadata: the value of the class registrar's
// indexes and the element of its lists. An empty handle stands for "no
// class". The last handle deletes the metadata through its virtual
// destructor; releasing is defined in the library, where cls_ClassMetadata is
// complete, so this header needs only its declaration.
class cls_ClassMetadataHld : public cow_CountedHld<cls_ClassMetadata> {
 public:
  // An empty handle; the adopting constructor from a metadata pointer is the
  // counted holder's.
  cls_ClassMetadataHld() = default;
  using cow_CountedHld<cls_ClassMetadata>::cow_CountedHld;
  cls_ClassMetadataHld(cls_ClassMetadataHld const& o) noexcept = default;
  PLINTOR_API ~cls_ClassMetadataHld();
  PLINTOR_API cls_ClassMetadataHld& operator=(cls_ClassMetadataHld const& o) noexcept;

  // Arrays of handles come in one block from the small-object allocator.
  static void* operator new[](size_t size) { return mem_OperatorNewTinyThrow(size); }
  static void operator delete[](void* p) noexcept { mem_Free(p); }
};

#endif
