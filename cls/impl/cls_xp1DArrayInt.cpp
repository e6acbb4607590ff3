/*
 * Instantiates the int array value and builds one from a cow_List.
 */
#include "cls/cls_xp1DArrayInt.h"

template class cls_xpListValue<cls_xp1DArrayInt, int, false, false>;

cls_xp1DArrayInt cls_xp1DArrayIntFromCow(cow_List<int> const& list) {
  cls_xp1DArrayInt value;
  value = list;
  return value;
}
