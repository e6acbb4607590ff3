#ifndef BENCH_MAP_BENCH_H
#define BENCH_MAP_BENCH_H

// What the map benchmarks share: each container behind Insert / Find /
// Walk, and the three measurements over the keys BenchKeys(N) gives (each
// benchmark program defines it), at N = 1,000 and 1,000,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <unordered_set>
#include <vector>

std::vector<int> const& BenchKeys(int64_t n);

// n distinct keys as draw(rng) picks them, in the order drawn; made once
// per n.
template <class Draw>
std::vector<int> const& CachedDistinctKeys(int64_t n, Draw draw) {
  static std::map<int64_t, std::vector<int>> cache;
  std::vector<int>& keys = cache[n];
  if (keys.empty()) {
    std::mt19937 rng{unsigned(n)};
    std::unordered_set<int> seen;
    while (int64_t(keys.size()) < n) {
      int k = draw(rng);
      if (seen.insert(k).second) keys.push_back(k);
    }
  }
  return keys;
}

// The sum of the values a First / IsDone / Next iterator over m yields.
template <class Iter, class M>
int64_t IteratorWalk(M const& m) {
  int64_t sum = 0;
  Iter it(m);
  for (it.First(); !it.IsDone(); it.Next()) sum += it.CurrentValue();
  return sum;
}

// A standard-style map as Insert / Find / Walk.
template <class M>
struct StdMapAdapter {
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

template <class C>
void Insert(benchmark::State& state) {
  std::vector<int> const& keys = BenchKeys(state.range(0));
  for (auto _ : state) {
    C c;
    for (int k : keys) c.Insert(k, k);
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}

template <class C>
void Find(benchmark::State& state) {
  std::vector<int> const& keys = BenchKeys(state.range(0));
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
  std::vector<int> const& keys = BenchKeys(state.range(0));
  C c;
  for (int k : keys) c.Insert(k, k);
  for (auto _ : state) benchmark::DoNotOptimize(c.Walk());
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}

#define PLINTOR_CONTAINER_BENCH(C)                                                            \
  BENCHMARK_TEMPLATE(Insert, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);      \
  BENCHMARK_TEMPLATE(Find, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);        \
  BENCHMARK_TEMPLATE(Walk, C)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)

#endif
