#include "cls/cls_AttributeMetadata.h"

// The attribute tree: string keys in cow_KeyCompare order, the default
// attribute for absent names.
OMI_BTREE_INSTANCE(template, , cow_String, cls_AttributeMetadata)
