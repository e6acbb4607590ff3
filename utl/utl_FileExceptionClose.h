#ifndef UTL_UTL_FILEEXCEPTIONCLOSE_H
#define UTL_UTL_FILEEXCEPTIONCLOSE_H

#include "nex/nex_TextException.h"

// A failed close of a file.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionClose : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionClose(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionClose(utl_FileExceptionClose const& o);
  ~utl_FileExceptionClose() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
