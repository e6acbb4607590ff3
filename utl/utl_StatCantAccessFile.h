/*
 * Gives handlers a type they can catch by itself or as a utl_StatException.
 */
#ifndef UTL_UTL_STATCANTACCESSFILE_H
#define UTL_UTL_STATCANTACCESSFILE_H

#include "utl/utl_StatException.h"

// A file whose status cannot be read.
class PLINTOR_API utl_StatCantAccessFile : public utl_StatException {
 public:
  // Explicit, so an atr_String never turns into this exception implicitly.
  explicit utl_StatCantAccessFile(atr_String const& text);
  utl_StatCantAccessFile(utl_StatCantAccessFile const& o);
  ~utl_StatCantAccessFile() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
