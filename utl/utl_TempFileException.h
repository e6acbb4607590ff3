#ifndef UTL_UTL_TEMPFILEEXCEPTION_H
#define UTL_UTL_TEMPFILEEXCEPTION_H

#include "nex/nex_TextException.h"

// The base of the temporary-file errors; the text is the message.
class PLINTOR_API utl_TempFileException : public nex_TextException {
 public:
  explicit utl_TempFileException(atr_String const& text);
  utl_TempFileException(utl_TempFileException const& o);
  ~utl_TempFileException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
