#ifndef NEX_NEX_INVALIDOBJEXCEPTION_H
#define NEX_NEX_INVALIDOBJEXCEPTION_H

#include <cstdint>

#include "nex/nex_TextLayer.h"

class nex_InvalidObjException;
extern template class PLINTOR_API nex_TextLayer<nex_InvalidObjException>;

// An invalid object, described by its text.
class PLINTOR_API nex_InvalidObjException : public nex_TextLayer<nex_InvalidObjException> {
 public:
  // A new exception with the text; empty location, new uids.
  explicit nex_InvalidObjException(atr_String const& value);
  // Shares the text and both uids.
  nex_InvalidObjException(nex_InvalidObjException const& o);
  // A missing "m_Value" reads as "0".
  explicit nex_InvalidObjException(cls_ReadVisitor const& visitor);
  ~nex_InvalidObjException() override;

  static uint32_t TypeId() { return 0x1f0007; }
  static char const* ClassName() { return "nex_InvalidObjException"; }
};

#endif
