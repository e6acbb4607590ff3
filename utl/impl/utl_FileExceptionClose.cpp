/*
 * Reports a failed close, thrown by utl_File::Close but only printed by the destructor.
 */
#include "utl/utl_FileExceptionClose.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionClose::utl_FileExceptionClose(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(utl_FileErrorText("***ERROR: File close failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code,
                                          name, call)) {}

utl_FileExceptionClose::utl_FileExceptionClose(utl_FileExceptionClose const& o) : nex_TextException(o) {}

utl_FileExceptionClose::~utl_FileExceptionClose() {}

// Throws a copy of this exact type, so a handler for it still matches when the call comes through
// a base reference.
void utl_FileExceptionClose::Propagate() const { throw utl_FileExceptionClose(*this); }

nex_Exception* utl_FileExceptionClose::Copy() const { return new utl_FileExceptionClose(*this); }
