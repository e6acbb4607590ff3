#ifndef UTL_UTL_FILEEXCEPTIONOPEN_H
#define UTL_UTL_FILEEXCEPTIONOPEN_H

#include "nex/nex_TextException.h"

// A failed open, other than a missing file in an existing directory.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionOpen : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionOpen(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionOpen(utl_FileExceptionOpen const& o);
  ~utl_FileExceptionOpen() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
