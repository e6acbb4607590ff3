/*
 * Carries a fixed, translated message about finding no directory for a temporary file; Propagate
 * throws a copy of the same type, and Copy makes one on the heap.
 */
#include "utl/utl_TempFileNoDirExc.h"

#include "typ/atr_TranslateFormat.h"

utl_TempFileNoDirExc::utl_TempFileNoDirExc()
    : utl_TempFileException(
          atr_TranslateFormat("*** ERROR: Can't find directory in which to place temporary file.")) {}

utl_TempFileNoDirExc::utl_TempFileNoDirExc(utl_TempFileNoDirExc const& o) : utl_TempFileException(o) {}

utl_TempFileNoDirExc::~utl_TempFileNoDirExc() {}

void utl_TempFileNoDirExc::Propagate() const { throw utl_TempFileNoDirExc(*this); }

nex_Exception* utl_TempFileNoDirExc::Copy() const { return new utl_TempFileNoDirExc(*this); }
