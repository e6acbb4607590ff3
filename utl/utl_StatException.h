#ifndef UTL_UTL_STATEXCEPTION_H
#define UTL_UTL_STATEXCEPTION_H

#include "nex/nex_TextException.h"

// Base of the file-status errors that other libraries raise.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_StatException : public nex_TextException {
 public:
  explicit utl_StatException(atr_String const& text);
  utl_StatException(utl_StatException const& o);
  ~utl_StatException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
