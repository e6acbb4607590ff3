#ifndef UTL_UTL_MISSINGCMDLINEARGEXCEPTION_H
#define UTL_UTL_MISSINGCMDLINEARGEXCEPTION_H

#include "nex/nex_TextException.h"

// A command-line option that a caller requires was not given. The text is
// the option's name; AsString reads "Command line argument <name> is
// required.", translated. It keeps the type id and the persistence of
// nex_TextException.
class PLINTOR_API utl_MissingCmdLineArgException : public nex_TextException {
 public:
  explicit utl_MissingCmdLineArgException(atr_String const& name);
  utl_MissingCmdLineArgException(utl_MissingCmdLineArgException const& o);
  ~utl_MissingCmdLineArgException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
