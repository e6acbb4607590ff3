/*
 * Reports that the size of an open file could not be read, as thrown by utl_File::FileSize.
 */
#include "utl/utl_FileExceptionSize.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionSize::utl_FileExceptionSize(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(utl_FileErrorText("*** Error: Get file size failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s",
                                          code, name, call)) {}

utl_FileExceptionSize::utl_FileExceptionSize(utl_FileExceptionSize const& o) : nex_TextException(o) {}

utl_FileExceptionSize::~utl_FileExceptionSize() {}

// Keeps the derived type in the throw, so handlers for this class match.
void utl_FileExceptionSize::Propagate() const { throw utl_FileExceptionSize(*this); }

nex_Exception* utl_FileExceptionSize::Copy() const { return new utl_FileExceptionSize(*this); }
