/*
 * Reports a failed flush, with one constructor for system errors and one for refusals that have no
 * errno code.
 */
#include "utl/utl_FileExceptionFlush.h"

#include "typ/atr_TranslateFormat.h"
#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionFlush::utl_FileExceptionFlush(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(
          utl_FileErrorText("*** Error: Flush failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

// Used for a read-only file: the call parameter carries the reason, and no system error text
// appears.
utl_FileExceptionFlush::utl_FileExceptionFlush(cow_String const& name, cow_String const& call)
    : nex_TextException(atr_TranslateFormat("*** Error: Flush failed (utl_File: %1$s)\nfile name: %2$s", call.c_str(),
                                            name.c_str())) {}

utl_FileExceptionFlush::utl_FileExceptionFlush(utl_FileExceptionFlush const& o) : nex_TextException(o) {}

utl_FileExceptionFlush::~utl_FileExceptionFlush() {}

// Throws the derived type, so handlers can tell it from other text exceptions.
void utl_FileExceptionFlush::Propagate() const { throw utl_FileExceptionFlush(*this); }

nex_Exception* utl_FileExceptionFlush::Copy() const { return new utl_FileExceptionFlush(*this); }
