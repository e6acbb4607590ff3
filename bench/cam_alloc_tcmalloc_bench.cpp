// The cache manager's Alloc and Free against tcmalloc, on 1 and 8 threads.
// Linked to tcmalloc, which then serves every malloc of the program, the
// manager's own included.
#include <benchmark/benchmark.h>

#include <gperftools/tcmalloc.h>

#include "cam_alloc_workload.h"

namespace {

void BM_Tcmalloc(benchmark::State& state) {
  CamAllocFreeRounds(state, [](uint32_t n) { return tc_malloc(n); }, [](void* p) { tc_free(p); });
}

BENCHMARK(BM_CamAlloc)->Threads(1)->Threads(8);
BENCHMARK(BM_Tcmalloc)->Threads(1)->Threads(8);

}  // namespace

BENCHMARK_MAIN();
