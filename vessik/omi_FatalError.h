#ifndef VESSIK_OMI_FATALERROR_H
#define VESSIK_OMI_FATALERROR_H

#include "vessik/vessik_api.h"

// An unrecoverable stream failure, thrown by value: a message and a number.
// The message is copied once at construction; copies of the error share it,
// so copying never allocates and never throws.
class VESSIK_API omi_FatalError {
 public:
  // A null message reads as "". Throws std::bad_alloc when the copy of the
  // message cannot be made.
  omi_FatalError(char const* message, int number);
  omi_FatalError(omi_FatalError const& other) noexcept;
  omi_FatalError& operator=(omi_FatalError const& other) noexcept;
  ~omi_FatalError();

  char const* GetMessage() const;
  int GetNumber() const { return m_Number; }

 private:
  struct Text;
  VESSIK_HIDDEN void Release() noexcept;

  Text* m_Message;
  int m_Number;
};

#endif
