#ifndef NEX_NEX_BADCASTEXCEPTION_H
#define NEX_NEX_BADCASTEXCEPTION_H

#include <cstdint>

#include "nex/nex_TextLayer.h"

class nex_BadCastException;
extern template class nex_TextLayer<nex_BadCastException>;

// A failed type conversion check. Not exported: catch it as nex_Exception.
class nex_BadCastException : public nex_TextLayer<nex_BadCastException> {
 public:
  // A new exception with the text; empty location, new uids.
  explicit nex_BadCastException(atr_String const& value);
  // Shares the text and both uids.
  nex_BadCastException(nex_BadCastException const& o);
  // A missing "m_Value" reads as "0".
  explicit nex_BadCastException(cls_ReadVisitor const& visitor);
  ~nex_BadCastException() override;

  static uint32_t TypeId() { return 0x1f0005; }
  static char const* ClassName() { return "nex_BadCastException"; }
};

#endif
