/*
 * Reports a failure in any step of utl_File::Extend; the call text names the step.
 */
#include "utl/utl_FileExceptionExtend.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionExtend::utl_FileExceptionExtend(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(
          utl_FileErrorText("*** Error: Extend failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

utl_FileExceptionExtend::utl_FileExceptionExtend(utl_FileExceptionExtend const& o) : nex_TextException(o) {}

utl_FileExceptionExtend::~utl_FileExceptionExtend() {}

// Overridden here because a throw in the base class would lose the derived type that handlers look
// for.
void utl_FileExceptionExtend::Propagate() const { throw utl_FileExceptionExtend(*this); }

nex_Exception* utl_FileExceptionExtend::Copy() const { return new utl_FileExceptionExtend(*this); }
