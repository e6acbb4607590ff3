#ifndef UTL_UTL_FILEEXCEPTIONFLUSH_H
#define UTL_UTL_FILEEXCEPTIONFLUSH_H

#include "nex/nex_TextException.h"

// A failed flush, or a flush of a file opened to read.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionFlush : public nex_TextException {
 public:
  // code: the errno of the failure; call: the failing call's name.
  utl_FileExceptionFlush(int code, cow_String const& name, cow_String const& call);
  utl_FileExceptionFlush(cow_String const& name, cow_String const& call);
  utl_FileExceptionFlush(utl_FileExceptionFlush const& o);
  ~utl_FileExceptionFlush() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
