#ifndef CLS_CLS_XPSTRING_H
#define CLS_CLS_XPSTRING_H

#include "cls/cls_FieldHandle.h"
#include "cls/cls_xpTextValue.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class cls_xpString;
extern template class PLINTOR_API cls_xpTextValue<cls_xpString, cow_String, 0x1a0001>;

// Exchange value of one text: the field "STRING" of the record its owner
// writes.
class PLINTOR_API cls_xpString : public cls_xpTextValue<cls_xpString, cow_String, 0x1a0001> {
 public:
  typedef cls_xpTextValue<cls_xpString, cow_String, 0x1a0001> Base;

  explicit cls_xpString(cow_String const& text) : Base(text) {}
  explicit cls_xpString(cls_ReadVisitor const& visitor) : Base(visitor) {}

  // ("STRING", -1).
  static cls_FieldHandle const& Field();
  // Registers the class's metadata: "cow_String", version 800, class id 0x1a0001,
  // no base class, no attributes.
  static void InitClassMetadata(cls_ClassRegistrar& registrar);
};

#endif
