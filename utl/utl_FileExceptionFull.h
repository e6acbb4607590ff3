#ifndef UTL_UTL_FILEEXCEPTIONFULL_H
#define UTL_UTL_FILEEXCEPTIONFULL_H

#include "nex/nex_TextException.h"

// A write that the disk had no room for.
// Keeps nex_TextException's type id and persistence.
class PLINTOR_API utl_FileExceptionFull : public nex_TextException {
 public:
  explicit utl_FileExceptionFull(cow_String const& name);
  utl_FileExceptionFull(utl_FileExceptionFull const& o);
  ~utl_FileExceptionFull() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
