// cow_Map against std::map, std::unordered_map and, when available,
// absl::flat_hash_map: building, lookups, copy-then-insert and a walk in key
// order, for int and string keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/container/flat_hash_map.h"
#endif

#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_Map.h"

namespace {

// Declared without a body: only the int and std::string specialisations below can be used, and
// another key type would fail to link.
template <class K>
std::vector<K> MakeKeys(int64_t n);

// Draws n numbers from a fixed seed, drops repeats, tops the list up to n and shuffles it, so that
// each run inserts the same keys in the same order.
template <>
std::vector<int> MakeKeys<int>(int64_t n) {
  std::vector<int> keys(static_cast<size_t>(n));
  std::mt19937 rng(42);
  for (auto& k : keys) k = static_cast<int>(rng());
  std::sort(keys.begin(), keys.end());
  // std::unique removes only equal neighbours, so the sort above has to come first.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  while (static_cast<int64_t>(keys.size()) < n) keys.push_back(static_cast<int>(keys.size()) * 2 + 1);
  // Undoes the sorting; without it the maps would be built from ascending keys, a special case for
  // a tree.
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

// A digital search tree branches on one bit per byte (the low bit), so the
// keys carry 24 hex digits of a hash: about 24 bits to branch on. Decimal
// keys of ten digits would give it only about ten, and chains a thousand
// deep at 10^6 keys.
template <>
std::vector<std::string> MakeKeys<std::string>(int64_t n) {
  std::vector<std::string> keys;
  char buffer[32];
  for (int k : MakeKeys<int>(n)) {
    // The cast to uint32_t keeps a negative key from being sign-extended into the upper half of
    // the 64-bit sum.
    uint64_t x = static_cast<uint32_t>(k) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The last eight digits are k itself, so different ints give different texts whatever the hash
    // does. The text has 4 + 16 + 8 = 28 characters, which fits the buffer with its terminator.
    std::snprintf(buffer, sizeof buffer, "key/%016llx%08x", static_cast<unsigned long long>(x), static_cast<unsigned>(k));
    keys.emplace_back(buffer);
  }
  return keys;
}

// One interface over the containers: Put, Find (one walk each), Copy and an
// ordered walk.
template <class K>
struct CowAdapter {
  using CowKey = std::conditional_t<std::is_same_v<K, int>, int, cow_String>;
  using Map = cow_Map<CowKey, int>;
  // Called before the timed loops, so changing std::string into cow_String is not measured.
  static std::vector<CowKey> Convert(std::vector<K> const& keys) {
    std::vector<CowKey> out;
    for (auto const& k : keys) {
      // The branch is chosen at compile time, because k.c_str() would not compile for an int key.
      if constexpr (std::is_same_v<K, int>) {
        out.push_back(k);
      } else {
        out.emplace_back(k.c_str());
      }
    }
    return out;
  }
  static void Put(Map& m, CowKey const& k, int v) { m.Insert(k, v); }
  // Lookup gives a null pointer for an absent key, turned into -1 here. Build stores indexes from
  // 0 up, so -1 can't be mistaken for one of its values.
  static int Find(Map const& m, CowKey const& k) {
    int const* v = m.Lookup(k);
    return v ? *v : -1;
  }
  static int64_t SortedWalk(Map const& m) {
    int64_t sum = 0;
    cow_ConstMapSortedIt<CowKey, int> it(m);
    for (it.First(); !it.IsDone(); it.Next()) sum += it.CurrentValue();
    return sum;
  }
};

// kOrdered says whether iterating over M already gives key order; it selects the method of
// SortedWalk.
template <class K, class M, bool kOrdered>
struct StdAdapter {
  using CowKey = K;
  using Map = M;
  static std::vector<K> Convert(std::vector<K> const& keys) { return keys; }
  // Searches once and overwrites the value if the key is already present.
  static void Put(Map& m, K const& k, int v) { m[k] = v; }
  static int Find(Map const& m, K const& k) {
    auto it = m.find(k);
    return it == m.end() ? -1 : it->second;
  }
  static int64_t SortedWalk(Map const& m) {
    int64_t sum = 0;
    if constexpr (kOrdered) {
      for (auto const& e : m) sum += e.second;
    } else {
      // A hash map has no key order, so its entries are copied out and sorted on each walk, and
      // that cost is part of the result. Pairs compare by key first, and keys in a map are unique,
      // so values never decide the order.
      std::vector<std::pair<K, int>> entries(m.begin(), m.end());
      std::sort(entries.begin(), entries.end());
      for (auto const& e : entries) sum += e.second;
    }
    return sum;
  }
};

// The one-parameter aliases also keep commas out of the benchmark macros, which would take
// StdAdapter's argument list for several arguments.
template <class K>
using StdMap = StdAdapter<K, std::map<K, int>, true>;
template <class K>
using StdHash = StdAdapter<K, std::unordered_map<K, int>, false>;
#ifdef PLINTOR_BENCH_HAVE_ABSL
template <class K>
using AbslHash = StdAdapter<K, absl::flat_hash_map<K, int>, false>;
#endif

// Stores each key's position as its value. Neither template argument can be deduced from the
// parameter, so callers spell out both.
template <class A, class K>
typename A::Map Build(std::vector<typename A::CowKey> const& keys) {
  typename A::Map m;
  for (size_t i = 0; i < keys.size(); ++i) A::Put(m, keys[i], static_cast<int>(i));
  return m;
}

template <class A, class K>
void BM_Insert(benchmark::State& state) {
  auto const keys = A::Convert(MakeKeys<K>(state.range(0)));
  for (auto _ : state) {
    auto m = Build<A, K>(keys);
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class A, class K>
void BM_Lookup(benchmark::State& state) {
  auto const keys = A::Convert(MakeKeys<K>(state.range(0)));
  auto const m = Build<A, K>(keys);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(A::Find(m, keys[i]));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// A copy that then takes one new key: the copy-on-write map copies one path.
template <class A, class K>
void BM_CopyThenInsert(benchmark::State& state) {
  // Asks for one key more than the map holds. For n = 1000 there are 1001 keys: the first 1000
  // build the map and the last is kept for the copy.
  auto const keys = A::Convert(MakeKeys<K>(state.range(0) + 1));
  std::vector<typename A::CowKey> const base(keys.begin(), keys.end() - 1);
  auto const m = Build<A, K>(base);
  for (auto _ : state) {
    // m is const and only the copy takes the key, so each iteration starts from the same map.
    // Dropping the copy is timed too.
    auto copy = m;
    A::Put(copy, keys.back(), -1);
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations());
}

template <class A, class K>
void BM_SortedWalk(benchmark::State& state) {
  // The key list is a temporary, gone before the loop starts; the walk needs only the map.
  auto const m = Build<A, K>(A::Convert(MakeKeys<K>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(A::SortedWalk(m));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Leaves out the final semicolon, which the lines of MAP_BENCH_ALL and its uses supply.
#define MAP_BENCH(op, A, K) BENCHMARK_TEMPLATE(op, A, K)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
#define MAP_BENCH_ALL(A, K)      \
  MAP_BENCH(BM_Insert, A, K);    \
  MAP_BENCH(BM_Lookup, A, K);    \
  MAP_BENCH(BM_CopyThenInsert, A, K); \
  MAP_BENCH(BM_SortedWalk, A, K)

MAP_BENCH_ALL(CowAdapter<int>, int);
MAP_BENCH_ALL(StdMap<int>, int);
MAP_BENCH_ALL(StdHash<int>, int);
MAP_BENCH_ALL(CowAdapter<std::string>, std::string);
MAP_BENCH_ALL(StdMap<std::string>, std::string);
MAP_BENCH_ALL(StdHash<std::string>, std::string);
#ifdef PLINTOR_BENCH_HAVE_ABSL
MAP_BENCH_ALL(AbslHash<int>, int);
MAP_BENCH_ALL(AbslHash<std::string>, std::string);
#endif

}  // namespace

BENCHMARK_MAIN();
