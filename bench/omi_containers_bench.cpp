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

#include "typ/omi_BtreeIterator.h"
#include "typ/omi_UintTableIterator.h"

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/container/btree_map.h"
#include "absl/container/flat_hash_map.h"
#endif

namespace {

// N distinct non-negative keys drawn from [0, 16 N), in random order.
std::vector<int> const& Keys(int64_t n) {
  static std::map<int64_t, std::vector<int>> cache;
  std::vector<int>& keys = cache[n];
  if (keys.empty()) {
    std::mt19937 rng{unsigned(n)};
    std::unordered_set<int> seen;
    std::uniform_int_distribution<int> pick(0, int(16 * n - 1));
    while (int64_t(keys.size()) < n) {
      int k = pick(rng);
      if (seen.insert(k).second) keys.push_back(k);
    }
  }
  return keys;
}

// Adapters: each container as Insert / Find / Walk.
struct OmiBtree {
  omi_Btree<int, int> m_Map;
  void Insert(int k, int v) { m_Map.Insert(k, v); }
  int Find(int k) const { return m_Map.ConstGet(k); }
  int64_t Walk() const {
    int64_t sum = 0;
    omi_BtreeIterator<int, int> it(m_Map);
    for (it.First(); !it.IsDone(); it.Next()) sum += it.CurrentValue();
    return sum;
  }
};

struct OmiUintTable {
  omi_UintTable<int> m_Map;
  void Insert(int k, int v) { m_Map.Insert(unsigned(k), v); }
  int Find(int k) const {
    int const* v = m_Map.Find(unsigned(k));
    return v ? *v : -1;
  }
  int64_t Walk() const {
    int64_t sum = 0;
    omi_UintTableIterator<int> it(m_Map);
    for (it.First(); !it.IsDone(); it.Next()) sum += it.CurrentValue();
    return sum;
  }
};

template <class M>
struct Std {
  M m_Map;
  void Insert(int k, int v) { m_Map.emplace(k, v); }
  int Find(int k) const {
    auto f = m_Map.find(k);
    return f == m_Map.end() ? -1 : f->second;
  }
  int64_t Walk() const {
    int64_t sum = 0;
    for (auto const& e : m_Map) sum += e.second;
    return sum;
  }
};

using StdMap = Std<std::map<int, int>>;
using StdUnorderedMap = Std<std::unordered_map<int, int>>;
#ifdef PLINTOR_BENCH_HAVE_ABSL
using AbslBtreeMap = Std<absl::btree_map<int, int>>;
using AbslFlatHashMap = Std<absl::flat_hash_map<int, int>>;
#endif

template <class C>
void Insert(benchmark::State& state) {
  std::vector<int> const& keys = Keys(state.range(0));
  for (auto _ : state) {
    C c;
    for (int k : keys) c.Insert(k, k);
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}

template <class C>
void Find(benchmark::State& state) {
  std::vector<int> const& keys = Keys(state.range(0));
  C c;
  for (int k : keys) c.Insert(k, k);
  std::vector<int> order(keys);
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  for (auto _ : state) {
    int64_t sum = 0;
    for (int k : order) sum += c.Find(k);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}

template <class C>
void Walk(benchmark::State& state) {
  std::vector<int> const& keys = Keys(state.range(0));
  C c;
  for (int k : keys) c.Insert(k, k);
  for (auto _ : state) benchmark::DoNotOptimize(c.Walk());
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}

#define PLINTOR_CONTAINER_BENCH(C)                                                            \
  BENCHMARK_TEMPLATE(Insert, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);      \
  BENCHMARK_TEMPLATE(Find, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);        \
  BENCHMARK_TEMPLATE(Walk, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)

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
