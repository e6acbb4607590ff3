/*
 * Reports a failed read with the system's error text. That text is passed as an argument to "%s",
 * so percent signs in it are not taken as conversions.
 */
#include "utl/utl_BinStreamReadError.h"

#include "typ/atr_TranslateFormat.h"

utl_BinStreamReadError::utl_BinStreamReadError(atr_String const& errorText)
    : utl_BinStreamException(atr_TranslateFormat("%s", errorText.c_str())) {}

utl_BinStreamReadError::utl_BinStreamReadError(utl_BinStreamReadError const& o) : utl_BinStreamException(o) {}

utl_BinStreamReadError::~utl_BinStreamReadError() {}

void utl_BinStreamReadError::Propagate() const { throw utl_BinStreamReadError(*this); }

nex_Exception* utl_BinStreamReadError::Copy() const { return new utl_BinStreamReadError(*this); }
