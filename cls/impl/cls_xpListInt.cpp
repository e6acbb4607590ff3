/*
 * Instantiates the int list value and converts a cow_List by assignment.
 */
#include "cls/cls_xpListInt.h"

template class cls_xpListValue<cls_xpListInt, int, false, false>;

cls_xpListInt cls_xpListIntFromCow(cow_List<int> const& list) {
  cls_xpListInt value;
  value = list;
  return value;
}
