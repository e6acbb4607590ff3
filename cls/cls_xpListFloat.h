#ifndef CLS_CLS_XPLISTFLOAT_H
#define CLS_CLS_XPLISTFLOAT_H

#include "cls/cls_xpListValue.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_xpListFloat;
extern template class PLINTOR_API cls_xpListValue<cls_xpListFloat, float, false, false>;

// Exchange value of a list of floats, plain.
class PLINTOR_API cls_xpListFloat : public cls_xpListValue<cls_xpListFloat, float, false, false> {
 public:
  typedef cls_xpListValue<cls_xpListFloat, float, false, false> Base;

  // An empty list and a new identity.
  cls_xpListFloat() : Base() {}
  explicit cls_xpListFloat(cls_ReadVisitor const& visitor) : Base(visitor, nullptr) {}
  using Base::operator=;
};

// A value sharing the list, with a new identity.
PLINTOR_API cls_xpListFloat cls_xpListFloatFromCow(cow_List<float> const& list);

#endif
