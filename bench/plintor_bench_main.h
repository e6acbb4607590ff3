#ifndef BENCH_PLINTOR_BENCH_MAIN_H
#define BENCH_PLINTOR_BENCH_MAIN_H

#include <benchmark/benchmark.h>

#include "uti/UTI_Plintor.h"

// Runs the registered benchmarks with the library started around them; the
// body of main for benchmarks that need the library.
inline int PlintorBenchMain(int argc, char** argv) {
  int counter = 0;
  UTI_Plintor_initialize(counter);
  benchmark::Initialize(&argc, argv);
  int status = 1;
  if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
    benchmark::RunSpecifiedBenchmarks();
    status = 0;
  }
  benchmark::Shutdown();
  UTI_Plintor_finalize(counter);
  return status;
}

#endif
