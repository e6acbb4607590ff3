/*
 * Base of the stat exceptions; Propagate and Copy are written out here so that their result has
 * this exact type.
 */
#include "utl/utl_StatException.h"

utl_StatException::utl_StatException(atr_String const& text) : nex_TextException(text) {}

utl_StatException::utl_StatException(utl_StatException const& o) : nex_TextException(o) {}

utl_StatException::~utl_StatException() {}

void utl_StatException::Propagate() const { throw utl_StatException(*this); }

nex_Exception* utl_StatException::Copy() const { return new utl_StatException(*this); }
