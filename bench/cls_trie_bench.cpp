// The arrays' integer-keyed trie against the standard and Abseil maps:
// building from N random keys, finding every key, and walking every entry,
// at N = 1,000 and 1,000,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cls/cls_PTrie.h"
#include "map_bench.h"

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/container/btree_map.h"
#endif

// N distinct keys drawn from the whole int range, in random order.
std::vector<int> const& BenchKeys(int64_t n) {
  return CachedDistinctKeys(n, [](std::mt19937& rng) { return int(rng()); });
}

namespace {

struct PTrie {
  cls_PTrie<int, int, 1> m_Map;
  void Insert(int k, int v) { m_Map.Insert(k, v); }
  int Find(int k) const {
    int const* v = m_Map.ConstGetPtr(k);
    return v ? *v : -1;
  }
  int64_t Walk() const { return IteratorWalk<cls_PTrieIter<int, int, 1>>(m_Map); }
};

using StdMap = StdMapAdapter<std::map<int, int>>;
using StdUnorderedMap = StdMapAdapter<std::unordered_map<int, int>>;
#ifdef PLINTOR_BENCH_HAVE_ABSL
using AbslBtreeMap = StdMapAdapter<absl::btree_map<int, int>>;
#endif

PLINTOR_CONTAINER_BENCH(PTrie);
PLINTOR_CONTAINER_BENCH(StdMap);
PLINTOR_CONTAINER_BENCH(StdUnorderedMap);
#ifdef PLINTOR_BENCH_HAVE_ABSL
PLINTOR_CONTAINER_BENCH(AbslBtreeMap);
#endif

}  // namespace

BENCHMARK_MAIN();
