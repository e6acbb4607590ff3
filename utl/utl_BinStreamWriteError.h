#ifndef UTL_UTL_BINSTREAMWRITEERROR_H
#define UTL_UTL_BINSTREAMWRITEERROR_H

#include "utl/utl_BinStreamException.h"

// A failed write on a binary stream; the text is the system's error text.
class PLINTOR_API utl_BinStreamWriteError : public utl_BinStreamException {
 public:
  explicit utl_BinStreamWriteError(atr_String const& errorText);
  utl_BinStreamWriteError(utl_BinStreamWriteError const& o);
  ~utl_BinStreamWriteError() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
