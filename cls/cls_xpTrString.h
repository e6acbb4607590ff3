#ifndef CLS_CLS_XPTRSTRING_H
#define CLS_CLS_XPTRSTRING_H

#include "cls/cls_FieldHandle.h"
#include "cls/cls_xpTextValue.h"
#include "vessik/atr_String.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class cls_xpTrString;
extern template class PLINTOR_API cls_xpTextValue<cls_xpTrString, atr_String, 0x1a0007>;

// Exchange value of one translatable text: the field "TRSTRING" of the record its owner
// writes.
class PLINTOR_API cls_xpTrString : public cls_xpTextValue<cls_xpTrString, atr_String, 0x1a0007> {
 public:
  typedef cls_xpTextValue<cls_xpTrString, atr_String, 0x1a0007> Base;

  explicit cls_xpTrString(atr_String const& text) : Base(text) {}
  explicit cls_xpTrString(cls_ReadVisitor const& visitor) : Base(visitor) {}

  // ("TRSTRING", -1).
  static cls_FieldHandle const& Field();
  // Registers the class's metadata: "atr_String", version 800, class id 0x1a0007,
  // no base class, no attributes.
  static void InitClassMetadata(cls_ClassRegistrar& registrar);
};

#endif
