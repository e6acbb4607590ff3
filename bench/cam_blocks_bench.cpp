// The simple block allocator against the standard library's unsynchronised
// pool resource and boost::pool: blocks of one size, and mixed small sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory_resource>

#include "cam/cam_SimpleTBAllocator.h"

#ifdef PLINTOR_BENCH_HAVE_BOOST
#include <boost/pool/pool.hpp>
#endif

namespace {

// Rounds times one pattern for each allocator: take kBlocks blocks in index order, then free them
// in the scattered order of FreeOrder. The allocators come in as a pair of callables that also get
// the block's index, from which a size can be worked out again at the free. Each allocator is
// built before the timed loop and lives through it, so later iterations can draw on memory it
// already holds.
constexpr int kBlocks = 256;
constexpr uint32_t kFixed = 64;

// Frees in an order unlike the allocation order.
int FreeOrder(int i) { return (i * 97) % kBlocks; }

// Sizes run from 8 to 256: i = 7 gives 259 % 249 = 10, so 18 bytes.
uint32_t MixedSize(int i) { return 8 + static_cast<uint32_t>((i * 37) % 249); }

template <class Alloc, class Free>
void Rounds(benchmark::State& state, Alloc alloc, Free free) {
  void* blocks[kBlocks];
  for (auto _ : state) {
    for (int i = 0; i < kBlocks; ++i) {
      blocks[i] = alloc(i);
      benchmark::DoNotOptimize(blocks[i]);
    }
    // 97 is odd and so shares no factor with 256: the order 0, 97, 194, 35 and on reaches each
    // block exactly once.
    for (int i = 0; i < kBlocks; ++i) free(FreeOrder(i), blocks[FreeOrder(i)]);
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}

void BM_TBFixed64(benchmark::State& state) {
  // The division rounds 64 bytes up to whole units and adds one unit more.
  cam_SimpleTBAllocator allocator(true, (kFixed + 2 * kTBUnit - 1) / kTBUnit, 4096, nullptr);
  Rounds(state, [&](int) { return allocator.Alloc(kFixed); }, [&](int, void* p) { allocator.Free(p); });
}

void BM_PmrUnsync64(benchmark::State& state) {
  std::pmr::unsynchronized_pool_resource resource;
  Rounds(state, [&](int) { return resource.allocate(kFixed); }, [&](int, void* p) { resource.deallocate(p, kFixed); });
}

void BM_TBMixed(benchmark::State& state) {
  cam_SimpleTBAllocator allocator(false, 0, 4096, nullptr);
  Rounds(state, [&](int i) { return allocator.Alloc(MixedSize(i)); }, [&](int, void* p) { allocator.Free(p); });
}

void BM_PmrUnsyncMixed(benchmark::State& state) {
  std::pmr::unsynchronized_pool_resource resource;
  Rounds(state, [&](int i) { return resource.allocate(MixedSize(i)); },
         [&](int i, void* p) { resource.deallocate(p, MixedSize(i)); });
}

BENCHMARK(BM_TBFixed64);
BENCHMARK(BM_PmrUnsync64);
BENCHMARK(BM_TBMixed);
BENCHMARK(BM_PmrUnsyncMixed);

#ifdef PLINTOR_BENCH_HAVE_BOOST
void BM_BoostPool64(benchmark::State& state) {
  boost::pool<> pool(kFixed);
  Rounds(state, [&](int) { return pool.malloc(); }, [&](int, void* p) { pool.free(p); });
}
BENCHMARK(BM_BoostPool64);
#endif

}  // namespace

BENCHMARK_MAIN();
