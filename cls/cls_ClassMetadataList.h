#ifndef CLS_CLS_CLASSMETADATALIST_H
#define CLS_CLS_CLASSMETADATALIST_H

#include "cls/cls_ClassMetadataHld.h"
#include "cow/cow_List.h"
#include "cow/cow_ListBlock.h"
#include "cow/cow_ListIter.h"
#include "typ/plintor_api.h"

// A list of metadata handles, as the class registrar hands out its indexes.
// Its elements share the metadata with the registrar.
typedef cow_List<cls_ClassMetadataHld> cls_ClassMetadataList;

COW_LIST_INSTANCE(extern template, PLINTOR_API, cls_ClassMetadataHld)

#endif
