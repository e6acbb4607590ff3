#ifndef CLS_CLS_XP2DARRAYDOUBLE_H
#define CLS_CLS_XP2DARRAYDOUBLE_H

#include "cls/cls_xp2DArrayValue.h"
#include "cow/cow_2DArray.h"
#include "typ/plintor_api.h"

class cls_xp2DArrayDouble;
extern template class PLINTOR_API cls_xp2DArrayValue<cls_xp2DArrayDouble, double, true>;

// Exchange value of a two-dimensional array of doubles, with identity write-back.
class PLINTOR_API cls_xp2DArrayDouble : public cls_xp2DArrayValue<cls_xp2DArrayDouble, double, true> {
 public:
  typedef cls_xp2DArrayValue<cls_xp2DArrayDouble, double, true> Base;

  // An array of the shape, elements not initialised, a new identity, no outside uid.
  cls_xp2DArrayDouble(int rows, int cols) : Base(rows, cols) {}
  // The stored value; when it goes, the value hands its identity to the uid
  // uidOut points to (null: to none).
  cls_xp2DArrayDouble(cls_ReadVisitor const& visitor, cls_Uid* uidOut) : Base(visitor, uidOut) {}
  using Base::operator=;
};

// A value sharing the array, with a new identity.
PLINTOR_API cls_xp2DArrayDouble cls_xp2DArrayDoubleFromCow(cow_2DArray<double> const& array);

#endif
