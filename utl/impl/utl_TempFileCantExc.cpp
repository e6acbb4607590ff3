/*
 * Carries the translated message for a failed naming, which utl_TempFile raises both when no
 * directory qualifies and when no free name is drawn.
 */
#include "utl/utl_TempFileCantExc.h"

#include "typ/atr_TranslateFormat.h"

utl_TempFileCantExc::utl_TempFileCantExc()
    : utl_TempFileException(atr_TranslateFormat("*** ERROR: Can't create unique temporary file name.")) {}

utl_TempFileCantExc::utl_TempFileCantExc(utl_TempFileCantExc const& o) : utl_TempFileException(o) {}

utl_TempFileCantExc::~utl_TempFileCantExc() {}

void utl_TempFileCantExc::Propagate() const { throw utl_TempFileCantExc(*this); }

nex_Exception* utl_TempFileCantExc::Copy() const { return new utl_TempFileCantExc(*this); }
