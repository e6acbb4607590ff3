/*
 * Instantiates the string array value; the conversion constructs with the list's length before
 * assigning.
 */
#include "cls/cls_xp1DArrayListString.h"

template class cls_xpListValue<cls_xp1DArrayListString, cow_String, true, true>;

cls_xp1DArrayListString cls_xp1DArrayListStringFromCow(cow_List<cow_String> const& list) {
  cls_xp1DArrayListString value(list.Length());
  value = list;
  return value;
}
