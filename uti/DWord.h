#ifndef UTI_DWORD_H
#define UTI_DWORD_H

#include <cstdint>

#include "typ/plintor_api.h"

// One 64-bit cipher block as two 32-bit words, left then right, the way the
// block cipher takes them: the left word is the block's first four bytes
// read big-endian.
struct PLINTOR_API DWord {
  DWord() : m_Left(0), m_Right(0) {}
  DWord(uint32_t left, uint32_t right) : m_Left(left), m_Right(right) {}

  uint32_t m_Left;
  uint32_t m_Right;
};

#endif
