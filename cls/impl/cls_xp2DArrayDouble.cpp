/*
 * Instantiates the double 2D array value; conversion assigns to a 0 by 0 array.
 */
#include "cls/cls_xp2DArrayDouble.h"

template class cls_xp2DArrayValue<cls_xp2DArrayDouble, double, true>;

cls_xp2DArrayDouble cls_xp2DArrayDoubleFromCow(cow_2DArray<double> const& array) {
  cls_xp2DArrayDouble value(0, 0);
  value = array;
  return value;
}
