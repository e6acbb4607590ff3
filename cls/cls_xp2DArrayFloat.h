#ifndef CLS_CLS_XP2DARRAYFLOAT_H
#define CLS_CLS_XP2DARRAYFLOAT_H

#include "cls/cls_xp2DArrayValue.h"
#include "cow/cow_2DArray.h"
#include "typ/plintor_api.h"

class cls_xp2DArrayFloat;
extern template class PLINTOR_API cls_xp2DArrayValue<cls_xp2DArrayFloat, float, false>;

// Exchange value of a two-dimensional array of floats, plain.
class PLINTOR_API cls_xp2DArrayFloat : public cls_xp2DArrayValue<cls_xp2DArrayFloat, float, false> {
 public:
  typedef cls_xp2DArrayValue<cls_xp2DArrayFloat, float, false> Base;

  // An array of the shape, elements not initialised, a new identity.
  cls_xp2DArrayFloat(int rows, int cols) : Base(rows, cols) {}
  explicit cls_xp2DArrayFloat(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the array, with a new identity.
PLINTOR_API cls_xp2DArrayFloat cls_xp2DArrayFloatFromCow(cow_2DArray<float> const& array);

#endif
