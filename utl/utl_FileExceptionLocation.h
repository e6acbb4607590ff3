#ifndef UTL_UTL_FILEEXCEPTIONLOCATION_H
#define UTL_UTL_FILEEXCEPTIONLOCATION_H

#include "nex/nex_TextException.h"

// A failed read of the position.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionLocation : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionLocation(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionLocation(utl_FileExceptionLocation const& o);
  ~utl_FileExceptionLocation() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
