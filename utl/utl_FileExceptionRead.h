#ifndef UTL_UTL_FILEEXCEPTIONREAD_H
#define UTL_UTL_FILEEXCEPTIONREAD_H

#include "nex/nex_TextException.h"

// A failed read.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionRead : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionRead(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionRead(utl_FileExceptionRead const& o);
  ~utl_FileExceptionRead() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
