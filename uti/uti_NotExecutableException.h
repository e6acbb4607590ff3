#ifndef UTI_UTI_NOTEXECUTABLEEXCEPTION_H
#define UTI_UTI_NOTEXECUTABLEEXCEPTION_H

#include "nex/nex_TextException.h"

// A program file that may not be executed: a text exception whose text is
// "%s is not executable." with the program's name. It keeps the type
// id and the persistence of nex_TextException, so a stored one reads back
// as a nex_TextException.
class PLINTOR_API uti_NotExecutableException : public nex_TextException {
 public:
  explicit uti_NotExecutableException(cow_String const& name);
  uti_NotExecutableException(uti_NotExecutableException const& o);
  ~uti_NotExecutableException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
