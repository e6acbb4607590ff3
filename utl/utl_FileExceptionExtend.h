#ifndef UTL_UTL_FILEEXCEPTIONEXTEND_H
#define UTL_UTL_FILEEXCEPTIONEXTEND_H

#include "nex/nex_TextException.h"

// A failed step of setting a file's end.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionExtend : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionExtend(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionExtend(utl_FileExceptionExtend const& o);
  ~utl_FileExceptionExtend() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
