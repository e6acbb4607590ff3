#ifndef VESSIK_OMI_SYSTEMERRORCODE_H
#define VESSIK_OMI_SYSTEMERRORCODE_H

#include <cstdint>

#include "vessik/vessik_api.h"

// The error of a failed system call as a pair: the native code and the
// runtime library's error number. A native code of kRuntimeError (all 32
// bits set) means that the runtime number is the one to report.
//
// Both constructors are compiled into the library
// (typ/impl/omi_SystemErrorCode.cpp).
class omi_SystemErrorCode {
 public:
  static constexpr uint32_t kRuntimeError = 0xFFFFFFFFu;

  // Reads the calling thread's errno. Kind 1, after a platform failure:
  // native code = runtime number = errno. Any other kind (0, after a runtime
  // library failure): native code kRuntimeError, runtime number errno.
  VESSIK_GLUE_API explicit omi_SystemErrorCode(int kind);
  VESSIK_GLUE_API omi_SystemErrorCode(omi_SystemErrorCode const& other);
  omi_SystemErrorCode& operator=(omi_SystemErrorCode const& other) = default;

  uint32_t m_NativeErrorCode;
  int32_t m_CRTErrorCode;
};

#endif
