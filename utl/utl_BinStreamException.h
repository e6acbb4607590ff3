#ifndef UTL_UTL_BINSTREAMEXCEPTION_H
#define UTL_UTL_BINSTREAMEXCEPTION_H

#include "nex/nex_TextException.h"

// An error of a binary stream; raised itself when the descriptor is unusable,
// with the text "*** ERROR: Can't set stream to binary mode: " and the error text.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_BinStreamException : public nex_TextException {
 public:
  explicit utl_BinStreamException(atr_String const& text);
  utl_BinStreamException(utl_BinStreamException const& o);
  ~utl_BinStreamException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
