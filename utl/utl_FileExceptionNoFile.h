#ifndef UTL_UTL_FILEEXCEPTIONNOFILE_H
#define UTL_UTL_FILEEXCEPTIONNOFILE_H

#include "nex/nex_TextException.h"

// A missing file in an existing directory, opened to read or update.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionNoFile : public nex_TextException {
 public:
  utl_FileExceptionNoFile(cow_String const& name, cow_String const& call);
  utl_FileExceptionNoFile(utl_FileExceptionNoFile const& o);
  ~utl_FileExceptionNoFile() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
