#include "typ/omi_Btree.h"

#include "typ/omi_BtreeIterator.h"

// The exported tree instances over int keys; the string-key trees are
// instantiated beside cow_String (cow/impl/cow_StringBtree.cpp).
OMI_BTREE_INSTANCE(template, , int, int)
OMI_BTREE_INSTANCE(template, , int, void*)
