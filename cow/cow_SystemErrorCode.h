#ifndef COW_COW_SYSTEMERRORCODE_H
#define COW_COW_SYSTEMERRORCODE_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/omi_SystemErrorCode.h"

// A stored system error: the native code of a failed system call and the
// runtime library's error number, the same two words as
// omi_SystemErrorCode. A native code of kRuntimeError (all 32 bits set)
// means that the runtime number is the one to report.
class cow_SystemErrorCode {
 public:
  static constexpr uint32_t kRuntimeError = 0xFFFFFFFFu;

  cow_SystemErrorCode(uint32_t native, int32_t crt) noexcept : m_NativeErrorCode(native), m_CRTErrorCode(crt) {}
  cow_SystemErrorCode(omi_SystemErrorCode const& o) noexcept
      : m_NativeErrorCode(o.m_NativeErrorCode), m_CRTErrorCode(o.m_CRTErrorCode) {}

  // The error's text: the runtime library's text for kRuntimeError; else the
  // built-in text of a Winsock code (codes 10004 to 11004, which records of
  // Windows builds hold); else the operating system's message for the code.
  // Safe to call from several threads at once.
  PLINTOR_API cow_String GetText() const;

  uint32_t m_NativeErrorCode;
  int32_t m_CRTErrorCode;
};

#endif
