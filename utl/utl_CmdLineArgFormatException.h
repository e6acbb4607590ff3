#ifndef UTL_UTL_CMDLINEARGFORMATEXCEPTION_H
#define UTL_UTL_CMDLINEARGFORMATEXCEPTION_H

#include "nex/nex_TextException.h"

// A command-line option whose value is not of the type a caller asked for.
// The text is the type's name; the option's name rides beside it. AsString
// reads "Command line argument <option> must have type <type>", translated.
// It keeps the type id and the persistence of nex_TextException: the option
// name is not stored.
class PLINTOR_API utl_CmdLineArgFormatException : public nex_TextException {
 public:
  utl_CmdLineArgFormatException(atr_String const& optionName, atr_String const& typeName);
  utl_CmdLineArgFormatException(utl_CmdLineArgFormatException const& o);
  ~utl_CmdLineArgFormatException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;

  atr_String const& GetOptionName() const { return m_OptionName; }

 private:
  atr_String m_OptionName;
};

#endif
