/*
 * Reports that the current position of a file could not be read, as thrown by utl_File::Location.
 */
#include "utl/utl_FileExceptionLocation.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionLocation::utl_FileExceptionLocation(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(utl_FileErrorText(
          "*** Error: Get file location failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

utl_FileExceptionLocation::utl_FileExceptionLocation(utl_FileExceptionLocation const& o) : nex_TextException(o) {}

utl_FileExceptionLocation::~utl_FileExceptionLocation() {}

void utl_FileExceptionLocation::Propagate() const { throw utl_FileExceptionLocation(*this); }

// The copy is a new heap object of the same type, so whoever receives it has to delete it.
nex_Exception* utl_FileExceptionLocation::Copy() const { return new utl_FileExceptionLocation(*this); }
