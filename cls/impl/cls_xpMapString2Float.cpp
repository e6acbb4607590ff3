/*
 * Instantiates the string to float map value over a cow_Map.
 */
#include "cls/cls_xpMapString2Float.h"

template class cls_xpMapValue<cls_xpMapString2Float, float, cow_Map<cow_String, float>, cow_ConstMapIterator<cow_String, float>>;
