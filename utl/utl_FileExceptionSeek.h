#ifndef UTL_UTL_FILEEXCEPTIONSEEK_H
#define UTL_UTL_FILEEXCEPTIONSEEK_H

#include "nex/nex_TextException.h"

// A failed seek.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionSeek : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionSeek(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionSeek(utl_FileExceptionSeek const& o);
  ~utl_FileExceptionSeek() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
