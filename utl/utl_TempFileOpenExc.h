/*
 * Declares the error that takes a file name and an error text; as a utl_TempFileException, it is
 * also caught by handlers for that base.
 */
#ifndef UTL_UTL_TEMPFILEOPENEXC_H
#define UTL_UTL_TEMPFILEOPENEXC_H

#include "cow/cow_String.h"
#include "utl/utl_TempFileException.h"

// A temporary file could not be created or opened.
class PLINTOR_API utl_TempFileOpenExc : public utl_TempFileException {
 public:
  utl_TempFileOpenExc(cow_String const& name, cow_String const& errorText);
  utl_TempFileOpenExc(utl_TempFileOpenExc const& o);
  ~utl_TempFileOpenExc() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
};

#endif
