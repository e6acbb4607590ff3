#include "typ/omi_Btree.h"

#include "typ/omi_BtreeIterator.h"

// The exported tree instances over the library's own key and value types.
OMI_BTREE_INSTANCE(template, , int, int)
OMI_BTREE_INSTANCE(template, , int, void*)
OMI_BTREE_INSTANCE(template, , cow_String, int)
OMI_BTREE_INSTANCE(template, , cow_String, float)
OMI_BTREE_INSTANCE(template, , cow_String, void*)
