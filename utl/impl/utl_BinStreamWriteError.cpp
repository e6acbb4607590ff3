/*
 * Reports a failed write with the system's error text, passed as an argument to "%s" so that
 * percent signs in it stay plain; Propagate and Copy keep the type.
 */
#include "utl/utl_BinStreamWriteError.h"

#include "typ/atr_TranslateFormat.h"

utl_BinStreamWriteError::utl_BinStreamWriteError(atr_String const& errorText)
    : utl_BinStreamException(atr_TranslateFormat("%s", errorText.c_str())) {}

utl_BinStreamWriteError::utl_BinStreamWriteError(utl_BinStreamWriteError const& o) : utl_BinStreamException(o) {}

utl_BinStreamWriteError::~utl_BinStreamWriteError() {}

void utl_BinStreamWriteError::Propagate() const { throw utl_BinStreamWriteError(*this); }

nex_Exception* utl_BinStreamWriteError::Copy() const { return new utl_BinStreamWriteError(*this); }
