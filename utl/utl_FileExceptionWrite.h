#ifndef UTL_UTL_FILEEXCEPTIONWRITE_H
#define UTL_UTL_FILEEXCEPTIONWRITE_H

#include "nex/nex_TextException.h"

// A failed write, or a write to a file opened to read.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionWrite : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionWrite(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionWrite(cow_String const& name, cow_String const& call);
  utl_FileExceptionWrite(utl_FileExceptionWrite const& o);
  ~utl_FileExceptionWrite() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
