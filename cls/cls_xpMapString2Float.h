#ifndef CLS_CLS_XPMAPSTRING2FLOAT_H
#define CLS_CLS_XPMAPSTRING2FLOAT_H

#include "cls/cls_xpMapValue.h"
#include "typ/plintor_api.h"

class cls_xpMapString2Float;
extern template class PLINTOR_API cls_xpMapValue<cls_xpMapString2Float, float, cow_Map<cow_String, float>, cow_ConstMapIterator<cow_String, float>>;

// Exchange value of a map from texts to floats; on reading, a later stored entry of a key replaces the earlier one.
class PLINTOR_API cls_xpMapString2Float : public cls_xpMapValue<cls_xpMapString2Float, float, cow_Map<cow_String, float>, cow_ConstMapIterator<cow_String, float>> {
 public:
  typedef cls_xpMapValue<cls_xpMapString2Float, float, cow_Map<cow_String, float>, cow_ConstMapIterator<cow_String, float>> Base;

  // An empty container and a new identity.
  cls_xpMapString2Float() : Base() {}
  explicit cls_xpMapString2Float(cls_ReadVisitor const& visitor) : Base(visitor) {}
};

#endif
