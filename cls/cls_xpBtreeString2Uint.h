#ifndef CLS_CLS_XPBTREESTRING2UINT_H
#define CLS_CLS_XPBTREESTRING2UINT_H

#include "cls/cls_xpMapValue.h"
#include "typ/plintor_api.h"

class cls_xpBtreeString2Uint;
extern template class PLINTOR_API cls_xpMapValue<cls_xpBtreeString2Uint, unsigned int, cow_Btree<cow_String, unsigned int>, cow_BtreeIterator<cow_String, unsigned int>>;

// Exchange value of an ordered tree from texts to unsigned ints; on reading, the first stored entry of a key stays.
class PLINTOR_API cls_xpBtreeString2Uint : public cls_xpMapValue<cls_xpBtreeString2Uint, unsigned int, cow_Btree<cow_String, unsigned int>, cow_BtreeIterator<cow_String, unsigned int>> {
 public:
  typedef cls_xpMapValue<cls_xpBtreeString2Uint, unsigned int, cow_Btree<cow_String, unsigned int>, cow_BtreeIterator<cow_String, unsigned int>> Base;

  // An empty container and a new identity.
  cls_xpBtreeString2Uint() : Base() {}
  explicit cls_xpBtreeString2Uint(cls_ReadVisitor const& visitor) : Base(visitor) {}
};

#endif
