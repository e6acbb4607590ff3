/*
 * Defines a sibling of utl_StatCantAccessFile: a handler for one misses the other, while a
 * utl_StatException handler catches both.
 */
#ifndef UTL_UTL_STATUNKNOWNSYSTEMERROR_H
#define UTL_UTL_STATUNKNOWNSYSTEMERROR_H

#include "utl/utl_StatException.h"

// A file-status error of no known kind.
class PLINTOR_API utl_StatUnknownSystemError : public utl_StatException {
 public:
  explicit utl_StatUnknownSystemError(atr_String const& text);
  utl_StatUnknownSystemError(utl_StatUnknownSystemError const& o);
  ~utl_StatUnknownSystemError() override;

  void Propagate() const override;
  // The result is typed nex_Exception, not as this class.
  nex_Exception* Copy() const override;
};

#endif
