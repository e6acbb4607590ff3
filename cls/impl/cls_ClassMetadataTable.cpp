/*
 * Instantiates the table from unsigned keys to metadata pointers, and its iterator.
 */
#include "cls/cls_ClassMetadataTable.h"

template class omi_BlockedArray<cls_ClassMetadata*>;
template class omi_UintTableBlock<cls_ClassMetadata*>;
template class omi_UintTable<cls_ClassMetadata*>;
template class omi_UintTableIterator<cls_ClassMetadata*>;
