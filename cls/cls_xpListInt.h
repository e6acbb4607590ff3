#ifndef CLS_CLS_XPLISTINT_H
#define CLS_CLS_XPLISTINT_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xpListInt;
extern template class PLINTOR_API cls_xpListValue<cls_xpListInt, int, false, false>;

// Exchange value of a list of ints, plain.
class PLINTOR_API cls_xpListInt : public cls_xpListValue<cls_xpListInt, int, false, false> {
 public:
  typedef cls_xpListValue<cls_xpListInt, int, false, false> Base;

  // An empty list and a new identity.
  cls_xpListInt() : Base() {}
  explicit cls_xpListInt(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xpListInt cls_xpListIntFromCow(cow_List<int> const& list);

#endif
