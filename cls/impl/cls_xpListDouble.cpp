/*
 * Instantiates the double list value; the conversion passes the length before assigning.
 */
#include "cls/cls_xpListDouble.h"

template class cls_xpListValue<cls_xpListDouble, double, false, true>;

cls_xpListDouble cls_xpListDoubleFromCow(cow_List<double> const& list) {
  cls_xpListDouble value(list.Length());
  value = list;
  return value;
}
