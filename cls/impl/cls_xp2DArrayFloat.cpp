/*
 * Instantiates the float 2D array value; conversion starts at 0 by 0, then assigns.
 */
#include "cls/cls_xp2DArrayFloat.h"

template class cls_xp2DArrayValue<cls_xp2DArrayFloat, float, false>;

cls_xp2DArrayFloat cls_xp2DArrayFloatFromCow(cow_2DArray<float> const& array) {
  cls_xp2DArrayFloat value(0, 0);
  value = array;
  return value;
}
