/*
 * An exception that stores only the missing argument's name; AsString builds the translated
 * message when asked.
 */
#include "utl/utl_MissingCmdLineArgException.h"

#include "typ/atr_TranslateFormat.h"

utl_MissingCmdLineArgException::utl_MissingCmdLineArgException(atr_String const& name) : nex_TextException(name) {}

utl_MissingCmdLineArgException::utl_MissingCmdLineArgException(utl_MissingCmdLineArgException const& o)
    : nex_TextException(o) {}

utl_MissingCmdLineArgException::~utl_MissingCmdLineArgException() {}

atr_String utl_MissingCmdLineArgException::AsString() const {
  // For the name "job" the untranslated text is "Command line argument job is required."
  return atr_TranslateFormat("Command line argument %s is required.", GetValue().c_str());
}

// Throws a copy with this exact type, so handlers for this class catch it.
void utl_MissingCmdLineArgException::Propagate() const { throw utl_MissingCmdLineArgException(*this); }

// The caller owns the new object.
nex_Exception* utl_MissingCmdLineArgException::Copy() const { return new utl_MissingCmdLineArgException(*this); }
