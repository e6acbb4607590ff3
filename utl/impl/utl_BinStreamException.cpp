/*
 * Carries a ready-made text for binary stream failures and is the base of the end-of-file, read
 * and write errors, which override Propagate and Copy.
 */
#include "utl/utl_BinStreamException.h"

utl_BinStreamException::utl_BinStreamException(atr_String const& text) : nex_TextException(text) {}

utl_BinStreamException::utl_BinStreamException(utl_BinStreamException const& o) : nex_TextException(o) {}

utl_BinStreamException::~utl_BinStreamException() {}

void utl_BinStreamException::Propagate() const { throw utl_BinStreamException(*this); }

nex_Exception* utl_BinStreamException::Copy() const { return new utl_BinStreamException(*this); }
