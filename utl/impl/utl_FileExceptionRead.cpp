/*
 * Reports a failed read, including a negative count, which utl_File::Read passes as EINVAL.
 */
#include "utl/utl_FileExceptionRead.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionRead::utl_FileExceptionRead(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(
          utl_FileErrorText("*** Error: Read failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

utl_FileExceptionRead::utl_FileExceptionRead(utl_FileExceptionRead const& o) : nex_TextException(o) {}

utl_FileExceptionRead::~utl_FileExceptionRead() {}

void utl_FileExceptionRead::Propagate() const { throw utl_FileExceptionRead(*this); }

// Allocates a copy that keeps the derived type; the receiver has to delete it.
nex_Exception* utl_FileExceptionRead::Copy() const { return new utl_FileExceptionRead(*this); }
