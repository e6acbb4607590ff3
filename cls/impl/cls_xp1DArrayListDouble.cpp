/*
 * Instantiates the double array value; the conversion constructs with the list's length, then
 * assigns.
 */
#include "cls/cls_xp1DArrayListDouble.h"

template class cls_xpListValue<cls_xp1DArrayListDouble, double, true, true>;

cls_xp1DArrayListDouble cls_xp1DArrayListDoubleFromCow(cow_List<double> const& list) {
  cls_xp1DArrayListDouble value(list.Length());
  value = list;
  return value;
}
