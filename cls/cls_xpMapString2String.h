#ifndef CLS_CLS_XPMAPSTRING2STRING_H
#define CLS_CLS_XPMAPSTRING2STRING_H

#include "cls/cls_xpMapValue.h"
#include "typ/plintor_api.h"

class cls_xpMapString2String;
extern template class PLINTOR_API cls_xpMapValue<cls_xpMapString2String, cow_String, cow_Map<cow_String, cow_String>, cow_ConstMapIterator<cow_String, cow_String>>;

// Exchange value of a map from texts to texts; on reading, a later stored entry of a key replaces the earlier one.
class PLINTOR_API cls_xpMapString2String : public cls_xpMapValue<cls_xpMapString2String, cow_String, cow_Map<cow_String, cow_String>, cow_ConstMapIterator<cow_String, cow_String>> {
 public:
  typedef cls_xpMapValue<cls_xpMapString2String, cow_String, cow_Map<cow_String, cow_String>, cow_ConstMapIterator<cow_String, cow_String>> Base;

  // An empty container and a new identity.
  cls_xpMapString2String() : Base() {}
  explicit cls_xpMapString2String(cls_ReadVisitor const& visitor) : Base(visitor) {}
};

#endif
