#include "cls/cls_AttributeMetadata.h"

// The attribute tree: string keys in cow_KeyCompare order, the default
// attribute for absent names.
template class omi_BtreeNode<cow_String, cls_AttributeMetadata>;
template class omi_Btree<cow_String, cls_AttributeMetadata>;
template class omi_BtreeNodeLink<cow_String, cls_AttributeMetadata>;
template class omi_BtreeIterator<cow_String, cls_AttributeMetadata>;
