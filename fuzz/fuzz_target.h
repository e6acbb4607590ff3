#ifndef FUZZ_FUZZ_TARGET_H
#define FUZZ_FUZZ_TARGET_H

// Shared frame of the fuzz targets. Each target file fuzz/<name>_fuzz.cpp
// defines
//     int plintor_fuzz_<name>(uint8_t const* data, size_t size)
// and ends with PLINTOR_FUZZ_MAIN(plintor_fuzz_<name>). In a fuzzer build
// (PLINTOR_FUZZ_BUILD) that names the libFuzzer entry point; in the ordinary
// build the same function is called by the regression replay test.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "uti/UTI_Plintor.h"

// Starts the library once and keeps it up for the life of the process.
inline void plintor_fuzz_start() {
  static int counter = 0;
  static bool const started = (UTI_Plintor_initialize(counter), true);
  (void)started;
}

// A difference from the model: say where and stop the run.
#define PLINTOR_FUZZ_CHECK(cond)                                                   \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      std::fprintf(stderr, "%s:%d: model check failed: %s\n", __FILE__, __LINE__, \
                   #cond);                                                         \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

// Splits a fuzz input into fields: numbers taken from the front, texts as
// NUL-terminated runs, so that a seed is easy to write by hand
// (printf 'ab\0cd') and the mutator's dictionary tokens land inside texts.
// Reading past the end gives 0 and empty texts.
class plintor_fuzz_Reader {
 public:
  plintor_fuzz_Reader(uint8_t const* data, size_t size) : m_Data(data), m_Size(size) {}

  bool AtEnd() const { return m_Pos >= m_Size; }

  uint8_t Byte() { return AtEnd() ? 0 : m_Data[m_Pos++]; }

  bool Flag() { return (Byte() & 1) != 0; }

  // A number from 0 to bound, from as few bytes as bound needs (little-endian).
  uint64_t Number(uint64_t bound) {
    uint64_t v = 0;
    for (uint64_t b = bound, shift = 0; b != 0 && shift < 64; b >>= 8, shift += 8)
      v |= static_cast<uint64_t>(Byte()) << shift;
    return bound == UINT64_MAX ? v : v % (bound + 1);
  }

  // The text up to the next NUL or the end; the NUL is consumed.
  std::string Text() {
    std::string out;
    while (!AtEnd()) {
      char const c = static_cast<char>(m_Data[m_Pos++]);
      if (c == '\0')
        break;
      out += c;
    }
    return out;
  }

  // Everything not read yet, NULs included.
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

#ifdef PLINTOR_FUZZ_BUILD
#define PLINTOR_FUZZ_MAIN(fn)                                                     \
  extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {       \
    return fn(data, size);                                                        \
  }
#else
#define PLINTOR_FUZZ_MAIN(fn)
#endif

#endif
