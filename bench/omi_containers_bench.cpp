// The library's ordered tree and blocked table against the standard and
// Abseil containers: building from N random keys, finding every key, and
// walking every entry, at N = 1,000 and 1,000,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "map_bench.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/omi_UintTableIterator.h"

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/container/btree_map.h"
#include "absl/container/flat_hash_map.h"
#endif

// N distinct non-negative keys drawn from [0, 16 N), in random order.
std::vector<int> const& BenchKeys(int64_t n) {
  std::uniform_int_distribution<int> pick(0, int(16 * n - 1));
  return CachedDistinctKeys(n, [&](std::mt19937& rng) { return pick(rng); });
}

namespace {

// Adapters: each container as Insert / Find / Walk.
struct OmiBtree {
  omi_Btree<int, int> m_Map;
  void Insert(int k, int v) { m_Map.Insert(k, v); }
  int Find(int k) const { return m_Map.ConstGet(k); }
  int64_t Walk() const { return IteratorWalk<omi_BtreeIterator<int, int>>(m_Map); }
};

struct OmiUintTable {
  omi_UintTable<int> m_Map;
  void Insert(int k, int v) { m_Map.Insert(unsigned(k), v); }
  int Find(int k) const {
    int const* v = m_Map.Find(unsigned(k));
    return v ? *v : -1;
  }
  int64_t Walk() const { return IteratorWalk<omi_UintTableIterator<int>>(m_Map); }
};

using StdMap = StdMapAdapter<std::map<int, int>>;
using StdUnorderedMap = StdMapAdapter<std::unordered_map<int, int>>;
#ifdef PLINTOR_BENCH_HAVE_ABSL
using AbslBtreeMap = StdMapAdapter<absl::btree_map<int, int>>;
using AbslFlatHashMap = StdMapAdapter<absl::flat_hash_map<int, int>>;
#endif

PLINTOR_CONTAINER_BENCH(OmiBtree);
PLINTOR_CONTAINER_BENCH(OmiUintTable);
PLINTOR_CONTAINER_BENCH(StdMap);
PLINTOR_CONTAINER_BENCH(StdUnorderedMap);
#ifdef PLINTOR_BENCH_HAVE_ABSL
PLINTOR_CONTAINER_BENCH(AbslBtreeMap);
PLINTOR_CONTAINER_BENCH(AbslFlatHashMap);
#endif

}  // namespace

BENCHMARK_MAIN();
