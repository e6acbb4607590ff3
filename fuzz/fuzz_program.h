#ifndef FUZZ_FUZZ_PROGRAM_H
#define FUZZ_FUZZ_PROGRAM_H

// Reading a fuzz input as a program: operation codes, small indices, keys
// that favour the extremes, and short texts. Built on the byte reader of
// fuzz_target.h.

#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"

// A 32-bit key: one byte chooses an extreme (0, 1, the largest, the
// smallest, their neighbours), a small number, or four bytes of any value.
inline uint32_t plintor_fuzz_Key32(plintor_fuzz_Reader& in) {
  switch (in.Byte() % 8) {
    case 0: return 0;
    case 1: return UINT32_MAX;
    case 2: return uint32_t(INT_MAX);
    case 3: return uint32_t(INT_MIN);
    case 4: return uint32_t(INT_MIN) + in.Byte();
    case 5: return UINT32_MAX - in.Byte();
    case 6: return in.Byte();
    default: return uint32_t(in.Number(UINT32_MAX));
  }
}

inline int plintor_fuzz_Int(plintor_fuzz_Reader& in) { return int(plintor_fuzz_Key32(in)); }

// Up to max bytes of any value (NULs included), the length read first.
inline std::string plintor_fuzz_Bytes(plintor_fuzz_Reader& in, unsigned max) {
  std::string out;
  for (uint64_t n = in.Number(max); n > 0 && !in.AtEnd(); --n) out += char(in.Byte());
  return out;
}

// Self-check of the copy-on-write targets, off unless the compiler is given
// -DPLINTOR_FUZZ_SELF_CHECK: their element writes then go through const_cast
// into storage that copies may share, in place of the unsharing write, and
// the model checks must stop the run within seconds.
#ifdef PLINTOR_FUZZ_SELF_CHECK
inline constexpr bool plintor_fuzz_self_check = true;
#else
inline constexpr bool plintor_fuzz_self_check = false;
#endif

#endif
