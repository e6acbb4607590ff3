// The cache manager's Alloc and Free against glibc malloc and the standard
// library's synchronised pool resource, on 1 and 8 threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory_resource>

#include "cam_alloc_workload.h"

namespace {

void BM_Malloc(benchmark::State& state) {
  CamAllocFreeRounds(state, [](uint32_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}

// The sizes of the blocks, which the resource needs back.
uint32_t SizeOf(void* p, void* const* blocks) {
  for (int i = 0; i < kCamBatch; ++i) {
    if (blocks[i] == p) return kCamSizes[i];
  }
  return 0;
}

void BM_PmrSynchronized(benchmark::State& state) {
  static std::pmr::synchronized_pool_resource resource;
  void* blocks[kCamBatch];
  for (auto _ : state) {
    for (int i = 0; i < kCamBatch; ++i) {
      blocks[i] = resource.allocate(kCamSizes[i]);
      benchmark::DoNotOptimize(blocks[i]);
    }
    for (int i = 0; i < kCamBatch; ++i) {
      void* p = blocks[(i * 7) % kCamBatch];
      resource.deallocate(p, SizeOf(p, blocks));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCamBatch);
}

BENCHMARK(BM_CamAlloc)->Threads(1)->Threads(8);
BENCHMARK(BM_Malloc)->Threads(1)->Threads(8);
BENCHMARK(BM_PmrSynchronized)->Threads(1)->Threads(8);

}  // namespace

BENCHMARK_MAIN();
