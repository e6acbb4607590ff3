/*
 * A handler for utl_StatException also catches this type, while Propagate and Copy name the type
 * itself, so a rethrown or copied object keeps it.
 */
#include "utl/utl_StatUnknownSystemError.h"

utl_StatUnknownSystemError::utl_StatUnknownSystemError(atr_String const& text) : utl_StatException(text) {}

utl_StatUnknownSystemError::utl_StatUnknownSystemError(utl_StatUnknownSystemError const& o) : utl_StatException(o) {}

utl_StatUnknownSystemError::~utl_StatUnknownSystemError() {}

void utl_StatUnknownSystemError::Propagate() const { throw utl_StatUnknownSystemError(*this); }

nex_Exception* utl_StatUnknownSystemError::Copy() const { return new utl_StatUnknownSystemError(*this); }
