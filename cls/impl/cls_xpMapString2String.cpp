/*
 * Instantiates the string to string map value over a cow_Map.
 */
#include "cls/cls_xpMapString2String.h"

template class cls_xpMapValue<cls_xpMapString2String, cow_String, cow_Map<cow_String, cow_String>, cow_ConstMapIterator<cow_String, cow_String>>;
