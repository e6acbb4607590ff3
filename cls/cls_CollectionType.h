#ifndef CLS_CLS_COLLECTIONTYPE_H
#define CLS_CLS_COLLECTIONTYPE_H

#include <cstdint>

#include "typ/plintor_api.h"

class cow_String;

// Collection codes that writers announce and readers check. A shape is a
// multiple of ten from 50 to 100; the typed code adds the element offset:
// bool +1, double +2, float +3, int +4, cow_String +5, unsigned int +7 for
// the shapes 50 and 80 and +6 for the others. 5 is a keyed map of objects,
// 3 its int-keyed and 2 its string-keyed form. 0 marks a field that is no
// collection. Any other 32-bit value passes through unchanged.
enum cls_CollectionType : int32_t { cls_NoCollection = 0 };

// The typed code of a shape for the element type the pointer names (the
// pointer is not read). A code that is no shape, an already typed code
// included, is returned unchanged.
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, bool*);
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, double*);
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, float*);
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, int*);
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, cow_String*);
PLINTOR_API cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, unsigned int*);

// Whether a stored collection can be read where the expected code is asked
// for: equal codes; expected 2 with stored 4 or 90 to 96; expected 3 with
// stored 100 to 106.
PLINTOR_API bool cls_CollectionsMatch(cls_CollectionType stored, cls_CollectionType expected);

#endif
