/*
 * Instantiates the int 2D array value, converted by assignment to a 0 by 0 array.
 */
#include "cls/cls_xp2DArrayInt.h"

template class cls_xp2DArrayValue<cls_xp2DArrayInt, int, false>;

cls_xp2DArrayInt cls_xp2DArrayIntFromCow(cow_2DArray<int> const& array) {
  cls_xp2DArrayInt value(0, 0);
  value = array;
  return value;
}
