/*
 * Instantiates the float array value; the conversion passes the list's length, then assigns the
 * list.
 */
#include "cls/cls_xp1DArrayListFloat.h"

template class cls_xpListValue<cls_xp1DArrayListFloat, float, true, true>;

cls_xp1DArrayListFloat cls_xp1DArrayListFloatFromCow(cow_List<float> const& list) {
  cls_xp1DArrayListFloat value(list.Length());
  value = list;
  return value;
}
