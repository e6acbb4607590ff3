// The cache manager's Alloc and Free against jemalloc, on 1 and 8 threads.
// Linked to jemalloc, which then serves every malloc of the program, the
// manager's own included.
#include <benchmark/benchmark.h>

#include <jemalloc/jemalloc.h>

#include "cam_alloc_workload.h"

namespace {

void BM_Jemalloc(benchmark::State& state) {
  CamAllocFreeRounds(state, [](uint32_t n) { return mallocx(n, 0); }, [](void* p) { dallocx(p, 0); });
}

BENCHMARK(BM_CamAlloc)->Threads(1)->Threads(8);
BENCHMARK(BM_Jemalloc)->Threads(1)->Threads(8);

}  // namespace

BENCHMARK_MAIN();
