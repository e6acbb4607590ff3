/*
 * Reports a missing file when opening for reading or update, apart from other open failures.
 */
#include "utl/utl_FileExceptionNoFile.h"

#include "typ/atr_TranslateFormat.h"

// Takes no errno code, since the message itself states the cause; call tells which open was tried.
utl_FileExceptionNoFile::utl_FileExceptionNoFile(cow_String const& name, cow_String const& call)
    : nex_TextException(atr_TranslateFormat("*** Error: No such file (utl_File: %1$s)\nfile name: %2$s", call.c_str(),
                                            name.c_str())) {}

utl_FileExceptionNoFile::utl_FileExceptionNoFile(utl_FileExceptionNoFile const& o) : nex_TextException(o) {}

utl_FileExceptionNoFile::~utl_FileExceptionNoFile() {}

void utl_FileExceptionNoFile::Propagate() const { throw utl_FileExceptionNoFile(*this); }

nex_Exception* utl_FileExceptionNoFile::Copy() const { return new utl_FileExceptionNoFile(*this); }
