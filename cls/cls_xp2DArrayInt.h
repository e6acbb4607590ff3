#ifndef CLS_CLS_XP2DARRAYINT_H
#define CLS_CLS_XP2DARRAYINT_H

#include "cls/cls_xp2DArrayValue.h"
#include "cow/cow_2DArray.h"
#include "typ/plintor_api.h"

class cls_xp2DArrayInt;
extern template class PLINTOR_API cls_xp2DArrayValue<cls_xp2DArrayInt, int, false>;

// Exchange value of a two-dimensional array of ints, plain.
class PLINTOR_API cls_xp2DArrayInt : public cls_xp2DArrayValue<cls_xp2DArrayInt, int, false> {
 public:
  typedef cls_xp2DArrayValue<cls_xp2DArrayInt, int, false> Base;

  // An array of the shape, elements not initialised, a new identity.
  cls_xp2DArrayInt(int rows, int cols) : Base(rows, cols) {}
  explicit cls_xp2DArrayInt(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the array, with a new identity.
PLINTOR_API cls_xp2DArrayInt cls_xp2DArrayIntFromCow(cow_2DArray<int> const& array);

#endif
