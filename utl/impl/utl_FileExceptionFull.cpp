/*
 * Reports that the disk filled up during a write that had to be complete.
 */
#include "utl/utl_FileExceptionFull.h"

#include "typ/atr_TranslateFormat.h"

// The name is passed second because the format picks it with %2$s; the first argument goes unused.
utl_FileExceptionFull::utl_FileExceptionFull(cow_String const& name)
    : nex_TextException(atr_TranslateFormat("*** Error: Free disk space depleted\nfile name: %2$s", "", name.c_str())) {
}

utl_FileExceptionFull::utl_FileExceptionFull(utl_FileExceptionFull const& o) : nex_TextException(o) {}

utl_FileExceptionFull::~utl_FileExceptionFull() {}

void utl_FileExceptionFull::Propagate() const { throw utl_FileExceptionFull(*this); }

nex_Exception* utl_FileExceptionFull::Copy() const { return new utl_FileExceptionFull(*this); }
