/*
 * Ties cls_xpTrString to its TRSTRING field handle and registers a type adapter for it under
 * atr_String.
 */
#include "cls/cls_xpTrString.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_TypeAdapter.h"

template class cls_xpTextValue<cls_xpTrString, atr_String, 0x1a0007>;

cls_FieldHandle const& cls_xpTrString::Field() {
  // Built on the first call, so static initialisers elsewhere can use it whatever their order.
  static cls_FieldHandle const field("TRSTRING", -1);
  return field;
}

void cls_xpTrString::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar.AddClassMD(new cls_TypeAdapter<cls_xpTrString>("atr_String", 800, 1));
}
