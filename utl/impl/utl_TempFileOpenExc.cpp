/*
 * Reports a temporary file that could not be created or opened, joining its name with the system's
 * error text.
 */
#include "utl/utl_TempFileOpenExc.h"

#include "typ/atr_TranslateFormat.h"

// The numbered placeholders let a translation put the name and the error text in either order.
utl_TempFileOpenExc::utl_TempFileOpenExc(cow_String const& name, cow_String const& errorText)
    : utl_TempFileException(atr_TranslateFormat("*** ERROR: Can't create temporary file: %1$s, system error: %2$s",
                                                name.c_str(), errorText.c_str())) {}

utl_TempFileOpenExc::utl_TempFileOpenExc(utl_TempFileOpenExc const& o) : utl_TempFileException(o) {}

utl_TempFileOpenExc::~utl_TempFileOpenExc() {}

void utl_TempFileOpenExc::Propagate() const { throw utl_TempFileOpenExc(*this); }

nex_Exception* utl_TempFileOpenExc::Copy() const { return new utl_TempFileOpenExc(*this); }
