// Raising and catching a library text exception against a std::runtime_error
// carrying the same message.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "nex/nex_Exception.h"
#include "nex/nex_TextException.h"
#include "uti/UTI_Plintor.h"

namespace {

// Times one throw and one catch per iteration for two exception types built from this same text,
// so that the gap between the results reflects how the exceptions are built, raised and caught,
// not what they say.
char const kMessage[] = "*** Error: could not open the file";

void BM_NexThrowCatch(benchmark::State& state) {
  int counter = 0;
  // Starting and stopping the library stays outside the loop and is not timed.
  UTI_Plintor_initialize(counter);
  for (auto _ : state) {
    try {
      nex_TextException(atr_String(kMessage)).Throw(__FILE__, __LINE__);
    } catch (nex_Exception const& e) {
      benchmark::DoNotOptimize(&e);
    }
  }
  UTI_Plintor_finalize(counter);
}
BENCHMARK(BM_NexThrowCatch);

void BM_StdThrowCatch(benchmark::State& state) {
  for (auto _ : state) {
    try {
      throw std::runtime_error(kMessage);
    } catch (std::exception const& e) {
      benchmark::DoNotOptimize(&e);
    }
  }
}
BENCHMARK(BM_StdThrowCatch);

}  // namespace

BENCHMARK_MAIN();
