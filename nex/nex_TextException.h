#ifndef NEX_NEX_TEXTEXCEPTION_H
#define NEX_NEX_TEXTEXCEPTION_H

#include <cstdint>

#include "nex/nex_TextLayer.h"

class nex_TextException;
extern template class PLINTOR_API nex_TextLayer<nex_TextException>;

// An error with one message text; the base of most subsystem errors.
class PLINTOR_API nex_TextException : public nex_TextLayer<nex_TextException> {
 public:
  // A new exception with the text; empty location, new uids.
  explicit nex_TextException(atr_String const& value);
  // Shares the text and both uids.
  nex_TextException(nex_TextException const& o);
  // A missing "m_Value" reads as "0".
  explicit nex_TextException(cls_ReadVisitor const& visitor);
  ~nex_TextException() override;

  static uint32_t TypeId() { return 0x1f0002; }
  static char const* ClassName() { return "nex_TextException"; }
};

#endif
