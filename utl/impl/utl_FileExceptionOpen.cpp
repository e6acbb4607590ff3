/*
 * Reports an open that failed for a reason other than a missing file, or any failed open for
 * writing.
 */
#include "utl/utl_FileExceptionOpen.h"

#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionOpen::utl_FileExceptionOpen(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(utl_FileErrorText("*** Error: File open failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code,
                                          name, call)) {}

utl_FileExceptionOpen::utl_FileExceptionOpen(utl_FileExceptionOpen const& o) : nex_TextException(o) {}

utl_FileExceptionOpen::~utl_FileExceptionOpen() {}

// Throws by the derived type, which a handler for this class needs.
void utl_FileExceptionOpen::Propagate() const { throw utl_FileExceptionOpen(*this); }

nex_Exception* utl_FileExceptionOpen::Copy() const { return new utl_FileExceptionOpen(*this); }
