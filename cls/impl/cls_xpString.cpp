/*
 * Instantiates the string value and supplies its field handle and metadata adapter.
 */
#include "cls/cls_xpString.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_TypeAdapter.h"

template class cls_xpTextValue<cls_xpString, cow_String, 0x1a0001>;

cls_FieldHandle const& cls_xpString::Field() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static cls_FieldHandle const field("STRING", -1);
  return field;
}

void cls_xpString::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar.AddClassMD(new cls_TypeAdapter<cls_xpString>("cow_String", 800, 1));
}
