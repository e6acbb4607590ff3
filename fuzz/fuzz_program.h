#ifndef FUZZ_FUZZ_PROGRAM_H
#define FUZZ_FUZZ_PROGRAM_H

// Reading a fuzz input as a program: operation codes, small indices, keys
// that favour the extremes, and short texts. Built on the byte reader of
// fuzz_target.h.

#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"

// PENDING-READER: a copy of the shared byte reader until fuzz_target.h has it.
class plintor_fuzz_Reader {
 public:
  plintor_fuzz_Reader(uint8_t const* data, size_t size) : m_Data(data), m_Size(size) {}

  bool AtEnd() const { return m_Pos >= m_Size; }

  uint8_t Byte() { return AtEnd() ? 0 : m_Data[m_Pos++]; }

  bool Flag() { return (Byte() & 1) != 0; }

  uint64_t Number(uint64_t bound) {
    uint64_t v = 0;
    for (uint64_t b = bound, shift = 0; b != 0 && shift < 64; b >>= 8, shift += 8)
      v |= static_cast<uint64_t>(Byte()) << shift;
    return bound == UINT64_MAX ? v : v % (bound + 1);
  }

  std::string Text() {
    std::string out;
    while (!AtEnd()) {
      char const c = static_cast<char>(m_Data[m_Pos++]);
      if (c == '\0') break;
      out += c;
    }
    return out;
  }

  std::string Rest() {
    std::string out(reinterpret_cast<char const*>(m_Data) + (AtEnd() ? m_Size : m_Pos),
                    reinterpret_cast<char const*>(m_Data) + m_Size);
    m_Pos = m_Size;
    return out;
  }

 private:
  uint8_t const* m_Data;
  size_t m_Size;
  size_t m_Pos = 0;
};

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

#endif
