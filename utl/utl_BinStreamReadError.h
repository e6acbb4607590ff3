#ifndef UTL_UTL_BINSTREAMREADERROR_H
#define UTL_UTL_BINSTREAMREADERROR_H

#include "utl/utl_BinStreamException.h"

// A failed read on a binary stream; the text is the system's error text.
class PLINTOR_API utl_BinStreamReadError : public utl_BinStreamException {
 public:
  explicit utl_BinStreamReadError(atr_String const& errorText);
  utl_BinStreamReadError(utl_BinStreamReadError const& o);
  ~utl_BinStreamReadError() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
