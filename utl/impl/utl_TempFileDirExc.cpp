/*
 * Puts the offending directory into a translated message; Propagate and Copy use the class's own
 * type, so a handler for it still matches after a rethrow.
 */
#include "utl/utl_TempFileDirExc.h"

#include "typ/atr_TranslateFormat.h"

utl_TempFileDirExc::utl_TempFileDirExc(cow_String const& directory)
    : utl_TempFileException(atr_TranslateFormat("*** ERROR: Not a directory: %s", directory.c_str())) {}

utl_TempFileDirExc::utl_TempFileDirExc(utl_TempFileDirExc const& o) : utl_TempFileException(o) {}

utl_TempFileDirExc::~utl_TempFileDirExc() {}

void utl_TempFileDirExc::Propagate() const { throw utl_TempFileDirExc(*this); }

nex_Exception* utl_TempFileDirExc::Copy() const { return new utl_TempFileDirExc(*this); }
