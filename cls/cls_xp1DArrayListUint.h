#ifndef CLS_CLS_XP1DARRAYLISTUINT_H
#define CLS_CLS_XP1DARRAYLISTUINT_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xp1DArrayListUint;
extern template class PLINTOR_API cls_xpListValue<cls_xp1DArrayListUint, unsigned int, true, true>;

// Exchange value of a list of unsigned ints, with identity write-back.
class PLINTOR_API cls_xp1DArrayListUint : public cls_xpListValue<cls_xp1DArrayListUint, unsigned int, true, true> {
 public:
  typedef cls_xpListValue<cls_xp1DArrayListUint, unsigned int, true, true> Base;

  // An empty list with the capacity hint, a new identity, no outside uid.
  explicit cls_xp1DArrayListUint(int hint = 0) : Base(hint) {}
  // The stored value; when it goes, the value hands its identity to the uid
  // uidOut points to (null: to none).
  cls_xp1DArrayListUint(cls_ReadVisitor const& visitor, cls_Uid* uidOut) : Base(visitor, uidOut) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xp1DArrayListUint cls_xp1DArrayListUintFromCow(cow_List<unsigned int> const& list);

#endif
