#ifndef UTL_UTL_TEMPFILECANTEXC_H
#define UTL_UTL_TEMPFILECANTEXC_H

#include "utl/utl_TempFileException.h"

// No directory for temporary files, or no free name left in it.
class PLINTOR_API utl_TempFileCantExc : public utl_TempFileException {
 public:
  utl_TempFileCantExc();
  utl_TempFileCantExc(utl_TempFileCantExc const& o);
  ~utl_TempFileCantExc() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
