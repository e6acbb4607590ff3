/*
 * Reports a failed utl_File::Seek; seeks made while extending a file use utl_FileExceptionExtend
 * instead.
 */
#include "utl/utl_FileExceptionSeek.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionSeek::utl_FileExceptionSeek(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(
          utl_FileErrorText("*** Error: Seek failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

utl_FileExceptionSeek::utl_FileExceptionSeek(utl_FileExceptionSeek const& o) : nex_TextException(o) {}

utl_FileExceptionSeek::~utl_FileExceptionSeek() {}

// Throws a copy of the derived type, so the original object may go away.
void utl_FileExceptionSeek::Propagate() const { throw utl_FileExceptionSeek(*this); }

nex_Exception* utl_FileExceptionSeek::Copy() const { return new utl_FileExceptionSeek(*this); }
