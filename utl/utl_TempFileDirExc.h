#ifndef UTL_UTL_TEMPFILEDIREXC_H
#define UTL_UTL_TEMPFILEDIREXC_H

#include "cow/cow_String.h"
#include "utl/utl_TempFileException.h"

// A path that should name a directory does not. For callers; utl_TempFile
// does not raise it.
class PLINTOR_API utl_TempFileDirExc : public utl_TempFileException {
 public:
  explicit utl_TempFileDirExc(cow_String const& directory);
  utl_TempFileDirExc(utl_TempFileDirExc const& o);
  ~utl_TempFileDirExc() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
