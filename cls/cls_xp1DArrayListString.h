#ifndef CLS_CLS_XP1DARRAYLISTSTRING_H
#define CLS_CLS_XP1DARRAYLISTSTRING_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xp1DArrayListString;
extern template class PLINTOR_API cls_xpListValue<cls_xp1DArrayListString, cow_String, true, true>;

// Exchange value of a list of texts, with identity write-back.
class PLINTOR_API cls_xp1DArrayListString : public cls_xpListValue<cls_xp1DArrayListString, cow_String, true, true> {
 public:
  typedef cls_xpListValue<cls_xp1DArrayListString, cow_String, true, true> Base;

  // An empty list with the capacity hint, a new identity, no outside uid.
  explicit cls_xp1DArrayListString(int hint = 0) : Base(hint) {}
  // The stored value; when it goes, the value hands its identity to the uid
  // uidOut points to (null: to none).
  cls_xp1DArrayListString(cls_ReadVisitor const& visitor, cls_Uid* uidOut) : Base(visitor, uidOut) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xp1DArrayListString cls_xp1DArrayListStringFromCow(cow_List<cow_String> const& list);

#endif
