#ifndef UTL_UTL_TEMPFILENODIREXC_H
#define UTL_UTL_TEMPFILENODIREXC_H

#include "utl/utl_TempFileException.h"

// No directory to place a temporary file in. For callers; utl_TempFile
// raises utl_TempFileCantExc.
class PLINTOR_API utl_TempFileNoDirExc : public utl_TempFileException {
 public:
  utl_TempFileNoDirExc();
  utl_TempFileNoDirExc(utl_TempFileNoDirExc const& o);
  ~utl_TempFileNoDirExc() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
