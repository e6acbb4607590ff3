#ifndef UTL_UTL_BINSTREAMEOF_H
#define UTL_UTL_BINSTREAMEOF_H

#include "utl/utl_BinStreamException.h"

// The end of the data before a whole value was read.
class PLINTOR_API utl_BinStreamEOF : public utl_BinStreamException {
 public:
  utl_BinStreamEOF();
  utl_BinStreamEOF(utl_BinStreamEOF const& o);
  ~utl_BinStreamEOF() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
