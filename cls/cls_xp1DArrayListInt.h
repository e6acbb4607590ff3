#ifndef CLS_CLS_XP1DARRAYLISTINT_H
#define CLS_CLS_XP1DARRAYLISTINT_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xp1DArrayListInt;
extern template class PLINTOR_API cls_xpListValue<cls_xp1DArrayListInt, int, true, true>;

// Exchange value of a list of ints, with identity write-back.
class PLINTOR_API cls_xp1DArrayListInt : public cls_xpListValue<cls_xp1DArrayListInt, int, true, true> {
 public:
  typedef cls_xpListValue<cls_xp1DArrayListInt, int, true, true> Base;

  // An empty list with the capacity hint, a new identity, no outside uid.
  explicit cls_xp1DArrayListInt(int hint = 0) : Base(hint) {}
  // The stored value; when it goes, the value hands its identity to the uid
  // uidOut points to (null: to none).
  cls_xp1DArrayListInt(cls_ReadVisitor const& visitor, cls_Uid* uidOut) : Base(visitor, uidOut) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xp1DArrayListInt cls_xp1DArrayListIntFromCow(cow_List<int> const& list);

#endif
