/*
 * Instantiates the list of metadata handles, with the metadata type complete.
 */
#include "cls/cls_ClassMetadataList.h"

#include "cls/cls_ClassMetadata.h"

COW_LIST_INSTANCE(template, , cls_ClassMetadataHld)
