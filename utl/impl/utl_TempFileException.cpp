/*
 * Base of the temporary-file errors, so one handler can catch them together; derived classes
 * override Propagate and Copy to avoid being sliced to this type.
 */
#include "utl/utl_TempFileException.h"

utl_TempFileException::utl_TempFileException(atr_String const& text) : nex_TextException(text) {}

utl_TempFileException::utl_TempFileException(utl_TempFileException const& o) : nex_TextException(o) {}

utl_TempFileException::~utl_TempFileException() {}

void utl_TempFileException::Propagate() const { throw utl_TempFileException(*this); }

nex_Exception* utl_TempFileException::Copy() const { return new utl_TempFileException(*this); }
