#ifndef CLS_CLS_XP1DARRAYINT_H
#define CLS_CLS_XP1DARRAYINT_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xp1DArrayInt;
extern template class PLINTOR_API cls_xpListValue<cls_xp1DArrayInt, int, false, false>;

// Exchange value of a list of ints, plain.
class PLINTOR_API cls_xp1DArrayInt : public cls_xpListValue<cls_xp1DArrayInt, int, false, false> {
 public:
  typedef cls_xpListValue<cls_xp1DArrayInt, int, false, false> Base;

  // An empty list and a new identity.
  cls_xp1DArrayInt() : Base() {}
  explicit cls_xp1DArrayInt(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xp1DArrayInt cls_xp1DArrayIntFromCow(cow_List<int> const& list);

#endif
