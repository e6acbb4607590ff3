/*
 * Instantiates the string to unsigned map value over a cow_Btree.
 */
#include "cls/cls_xpBtreeString2Uint.h"

template class cls_xpMapValue<cls_xpBtreeString2Uint, unsigned int, cow_Btree<cow_String, unsigned int>, cow_BtreeIterator<cow_String, unsigned int>>;
