// The memory resource manager's pools against the allocator they draw on:
// small-block Alloc/Free of 16 to 4,096 bytes against malloc/free, and the
// declare-acquire-release cycle of a 64 KiB block against malloc/free of
// that size.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_TestLabel.h"
#include "plintor_bench_main.h"

namespace {

// Allocations kept out at once, so that the need grows and frees interleave.
int const kBatch = 64;

void BM_SmallAllocMrmPool(benchmark::State& state) {
  mrm_Pool* pool = mrm_PoolFactory::SpotStartup(mrm_TestLabel(1, int(state.range(0)), 0), mrm_JobPhaseLabel(),
                                                mrm_SmallBlockCapacity());
  void* out[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) out[i] = pool->Alloc(state.range(0));
    benchmark::DoNotOptimize(out[0]);
    for (int i = 0; i < kBatch; ++i) pool->Free(out[i]);
  }
  mrm_PoolFactory::Shutdown(pool);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_SmallAllocMalloc(benchmark::State& state) {
  void* out[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) out[i] = std::malloc(size_t(state.range(0)));
    benchmark::DoNotOptimize(out[0]);
    for (int i = 0; i < kBatch; ++i) std::free(out[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_BlockCycleMrmPool(benchmark::State& state) {
  mrm_LargeBlockPool* pool =
      mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(2, 0, 0), mrm_JobPhaseLabel(), mrm_Capacity().SetUnlimited());
  for (auto _ : state) {
    mrm_MemBlockID id = pool->Declare(65536);
    pool->Acquire(id);
    benchmark::DoNotOptimize(pool->GetPointer(id));
    pool->Release(id);
  }
  mrm_LargeBlockPoolFactory::Shutdown(pool);
  state.SetItemsProcessed(state.iterations());
}

void BM_BlockCycleMalloc(benchmark::State& state) {
  for (auto _ : state) {
    void* p = std::malloc(65536);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SmallAllocMrmPool)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_SmallAllocMalloc)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_BlockCycleMrmPool);
BENCHMARK(BM_BlockCycleMalloc);

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
