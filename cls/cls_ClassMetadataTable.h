#ifndef CLS_CLS_CLASSMETADATATABLE_H
#define CLS_CLS_CLASSMETADATATABLE_H

#include "typ/omi_UintTable.h"
#include "typ/omi_UintTableBlock.h"
#include "typ/omi_UintTableIterator.h"
#include "typ/plintor_api.h"

class cls_ClassMetadata;

// A sparse table of class metadata by unsigned key. The pointers are not
// owned; a new chunk holds null pointers.
typedef omi_UintTable<cls_ClassMetadata*> cls_ClassMetadataTable;
typedef omi_UintTableIterator<cls_ClassMetadata*> cls_ClassMetadataTableIterator;

extern template class PLINTOR_API omi_UintTableIterator<cls_ClassMetadata*>;

#endif
