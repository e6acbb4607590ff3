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

#ifdef PLINTOR_FUZZ_BUILD
#define PLINTOR_FUZZ_MAIN(fn)                                                     \
  extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {       \
    return fn(data, size);                                                        \
  }
#else
#define PLINTOR_FUZZ_MAIN(fn)
#endif

#endif
