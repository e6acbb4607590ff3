/*
 * Reports a command line option whose value has the wrong type. The base's text holds only the
 * type name, and AsString builds the full sentence when asked: "n" and "integer" give "Command
 * line argument n must have type integer". The numbered placeholders let a translation change
 * their order.
 */
#include "utl/utl_CmdLineArgFormatException.h"

#include "typ/atr_TranslateFormat.h"

utl_CmdLineArgFormatException::utl_CmdLineArgFormatException(atr_String const& optionName,
                                                             atr_String const& typeName)
    : nex_TextException(typeName), m_OptionName(optionName) {}

utl_CmdLineArgFormatException::utl_CmdLineArgFormatException(utl_CmdLineArgFormatException const& o)
    : nex_TextException(o), m_OptionName(o.m_OptionName) {}

utl_CmdLineArgFormatException::~utl_CmdLineArgFormatException() {}

atr_String utl_CmdLineArgFormatException::AsString() const {
  return atr_TranslateFormat("Command line argument %1$s must have type %2$s", m_OptionName.c_str(),
                             GetValue().c_str());
}

void utl_CmdLineArgFormatException::Propagate() const { throw utl_CmdLineArgFormatException(*this); }

nex_Exception* utl_CmdLineArgFormatException::Copy() const { return new utl_CmdLineArgFormatException(*this); }
