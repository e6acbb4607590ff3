#ifndef CLS_CLS_XPLISTDOUBLE_H
#define CLS_CLS_XPLISTDOUBLE_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xpListDouble;
extern template class PLINTOR_API cls_xpListValue<cls_xpListDouble, double, false, true>;

// Exchange value of a list of doubles, plain.
class PLINTOR_API cls_xpListDouble : public cls_xpListValue<cls_xpListDouble, double, false, true> {
 public:
  typedef cls_xpListValue<cls_xpListDouble, double, false, true> Base;

  // An empty list with the capacity hint, a new identity.
  explicit cls_xpListDouble(int hint = 0) : Base(hint) {}
  explicit cls_xpListDouble(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xpListDouble cls_xpListDoubleFromCow(cow_List<double> const& list);

#endif
