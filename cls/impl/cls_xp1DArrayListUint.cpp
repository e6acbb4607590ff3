/*
 * Instantiates the unsigned array value; a list is converted by construction with its length, then
 * assignment.
 */
#include "cls/cls_xp1DArrayListUint.h"

template class cls_xpListValue<cls_xp1DArrayListUint, unsigned int, true, true>;

cls_xp1DArrayListUint cls_xp1DArrayListUintFromCow(cow_List<unsigned int> const& list) {
  cls_xp1DArrayListUint value(list.Length());
  value = list;
  return value;
}
