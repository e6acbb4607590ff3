/*
 * Captures errno at construction; only kind 1 also stores it as the native code, other kinds get
 * kRuntimeError there.
 */
#include "vessik/omi_SystemErrorCode.h"

#include <cerrno>

omi_SystemErrorCode::omi_SystemErrorCode(int kind) {
  int error = errno;
  m_NativeErrorCode = kind == 1 ? uint32_t(error) : kRuntimeError;
  m_CRTErrorCode = error;
}

omi_SystemErrorCode::omi_SystemErrorCode(omi_SystemErrorCode const& other)
    : m_NativeErrorCode(other.m_NativeErrorCode), m_CRTErrorCode(other.m_CRTErrorCode) {}
