#ifndef BENCH_CAM_ALLOC_WORKLOAD_H
#define BENCH_CAM_ALLOC_WORKLOAD_H

#include <benchmark/benchmark.h>

#include <cstdint>

#include "cam/cam_CacheManager.h"

// The allocation pattern of the cache-manager benchmarks: each round takes
// kCamBatch blocks of mixed sizes (64 bytes to 16 KiB) and gives them back
// in another order. Counted per block.
inline constexpr int kCamBatch = 16;
inline constexpr uint32_t kCamSizes[kCamBatch] = {64,   4096, 200,  9000, 16384, 1000, 3000, 12000,
                                                  5000, 100,  8192, 700,  2048,  6000, 30,   15000};

template <class Alloc, class Free>
void CamAllocFreeRounds(benchmark::State& state, Alloc alloc, Free free) {
  void* blocks[kCamBatch];
  for (auto _ : state) {
    for (int i = 0; i < kCamBatch; ++i) {
      blocks[i] = alloc(kCamSizes[i]);
      benchmark::DoNotOptimize(blocks[i]);
    }
    for (int i = 0; i < kCamBatch; ++i) free(blocks[(i * 7) % kCamBatch]);
  }
  state.SetItemsProcessed(state.iterations() * kCamBatch);
}

inline void BM_CamAlloc(benchmark::State& state) {
  cam_CacheManager& manager = cam_CacheManager::Instance();
  CamAllocFreeRounds(
      state,
      [&](uint32_t n) {
        uint32_t blockSize = 0;
        return manager.Alloc(n, blockSize);
      },
      [&](void* p) { manager.Free(p); });
}

#endif
