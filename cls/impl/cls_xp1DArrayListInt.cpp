/*
 * Instantiates the int array value, converted from a list by sized construction and assignment.
 */
#include "cls/cls_xp1DArrayListInt.h"

template class cls_xpListValue<cls_xp1DArrayListInt, int, true, true>;

cls_xp1DArrayListInt cls_xp1DArrayListIntFromCow(cow_List<int> const& list) {
  cls_xp1DArrayListInt value(list.Length());
  value = list;
  return value;
}
