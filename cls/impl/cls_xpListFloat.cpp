/*
 * Instantiates the float list value; conversion assigns to a default-constructed one.
 */
#include "cls/cls_xpListFloat.h"

template class cls_xpListValue<cls_xpListFloat, float, false, false>;

cls_xpListFloat cls_xpListFloatFromCow(cow_List<float> const& list) {
  cls_xpListFloat value;
  value = list;
  return value;
}
