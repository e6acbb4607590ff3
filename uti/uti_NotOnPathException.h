#ifndef UTI_UTI_NOTONPATHEXCEPTION_H
#define UTI_UTI_NOTONPATHEXCEPTION_H

#include "nex/nex_TextException.h"

// A program not found on the search path: a text exception whose text is
// "%s not found in PATH." with the program's name. It keeps the type
// id and the persistence of nex_TextException, so a stored one reads back
// as a nex_TextException.
class PLINTOR_API uti_NotOnPathException : public nex_TextException {
 public:
  explicit uti_NotOnPathException(cow_String const& name);
  uti_NotOnPathException(uti_NotOnPathException const& o);
  ~uti_NotOnPathException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
