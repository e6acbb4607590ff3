/*
 * Reports a failed write other than a full disk, which has its own exception type. One constructor
 * takes an errno code, the other a plain reason.
 */
#include "utl/utl_FileExceptionWrite.h"

#include "typ/atr_TranslateFormat.h"
#include "utl/impl/utl_FileErrorText.h"

utl_FileExceptionWrite::utl_FileExceptionWrite(int code, cow_String const& name, cow_String const& call)
    : nex_TextException(
          utl_FileErrorText("*** Error: Write failed (utl_File: %1$s)\nerror: %2$s\nfile: %3$s", code, name, call)) {}

// Used when writing to a read-only file: the reason goes in as call, and no system error text is
// added.
utl_FileExceptionWrite::utl_FileExceptionWrite(cow_String const& name, cow_String const& call)
    : nex_TextException(atr_TranslateFormat("*** Error: Write failed (utl_File: %1$s)\nfile name: %2$s", call.c_str(),
                                            name.c_str())) {}

utl_FileExceptionWrite::utl_FileExceptionWrite(utl_FileExceptionWrite const& o) : nex_TextException(o) {}

utl_FileExceptionWrite::~utl_FileExceptionWrite() {}

void utl_FileExceptionWrite::Propagate() const { throw utl_FileExceptionWrite(*this); }

// The receiver of the new object has to delete it.
nex_Exception* utl_FileExceptionWrite::Copy() const { return new utl_FileExceptionWrite(*this); }
