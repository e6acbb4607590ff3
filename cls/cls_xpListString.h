#ifndef CLS_CLS_XPLISTSTRING_H
#define CLS_CLS_XPLISTSTRING_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xpListString;
extern template class PLINTOR_API cls_xpListValue<cls_xpListString, cow_String, false, false>;

// Exchange value of a list of texts, plain.
class PLINTOR_API cls_xpListString : public cls_xpListValue<cls_xpListString, cow_String, false, false> {
 public:
  typedef cls_xpListValue<cls_xpListString, cow_String, false, false> Base;

  // An empty list and a new identity.
  cls_xpListString() : Base() {}
  explicit cls_xpListString(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xpListString cls_xpListStringFromCow(cow_List<cow_String> const& list);

#endif
