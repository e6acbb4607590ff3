/*
 * Instantiates the string list value; conversion assigns to a default-constructed one.
 */
#include "cls/cls_xpListString.h"

template class cls_xpListValue<cls_xpListString, cow_String, false, false>;

cls_xpListString cls_xpListStringFromCow(cow_List<cow_String> const& list) {
  cls_xpListString value;
  value = list;
  return value;
}
