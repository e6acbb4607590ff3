#ifndef UTL_UTL_FILEEXCEPTIONSIZE_H
#define UTL_UTL_FILEEXCEPTIONSIZE_H

#include "nex/nex_TextException.h"

// A failed read of the size.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionSize : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionSize(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionSize(utl_FileExceptionSize const& o);
  ~utl_FileExceptionSize() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
