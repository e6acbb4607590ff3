// Class registrar lookups against standard maps over the same classes: the
// latest metadata by class id, one class version by (id, version), and the
// class id behind a name, with 100 and 10,000 registered classes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cls/cls_ClassRegistrar.h"

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/container/flat_hash_map.h"
#endif

namespace {

// Classes fills a registrar and mirrors its metadata pointers and ids in the maps, so that the
// contenders answer the same questions. Each benchmark passes Cycle a small lookup, and Cycle
// picks the small or large set by the benchmark's argument and calls the lookup once per iteration
// in the set's shuffled order. The sets are built once and then shared by the benchmarks. The
// maps' pointers refer to metadata the registrar handed out, so they rely on it staying in place.
struct PairHash {
  size_t operator()(std::pair<uint32_t, int32_t> const& k) const {
    // The id fills the upper 32 bits and the version the lower. Without the uint32_t cast a
    // negative version would be sign-extended over the id's bits: -1 would set all 64.
    return std::hash<uint64_t>()(uint64_t(k.first) << 32 | uint32_t(k.second));
  }
};

// One set of classes, registered in a registrar and mirrored in the maps.
// Each class has two versions; lookups ask for the classes in random order.
struct Classes {
  explicit Classes(int n) {
    // A fixed seed makes the shuffled order the same on every run of one build.
    std::mt19937 rng(7);
    for (int i = 0; i < n; ++i) {
      // Steps of 13 keep the ids distinct but not contiguous: i = 2 gives 0x2001A.
      uint32_t const id = 0x20000u + uint32_t(i) * 13u;
      std::string const name = "class_" + std::to_string(id);
      registrar.CreateClassMD(name.c_str(), id, 800, nullptr, 1);
      // Version 871 is created after 800, and its metadata is what the maps hold, for the latest
      // lookups as for the versioned ones.
      cls_ClassMetadata const* md = &registrar.CreateClassMD(name.c_str(), id, 871, nullptr, 1);
      ids.push_back(id);
      // Each name is kept in both string types, so no lookup pays for converting its key.
      names.emplace_back(name.c_str());
      stdNames.push_back(name);
      byId[id] = md;
      byIdHash[id] = md;
      byVersion[{id, 871}] = md;
      byVersionHash[{id, 871}] = md;
      byName[name] = id;
      byNameHash[name] = id;
#ifdef PLINTOR_BENCH_HAVE_ABSL
      byIdAbsl[id] = md;
      byVersionAbsl[{id, 871}] = md;
      byNameAbsl[name] = id;
#endif
    }
    order.resize(size_t(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
  }

  cls_ClassRegistrar registrar;
  std::vector<uint32_t> ids;
  std::vector<cow_String> names;
  std::vector<std::string> stdNames;
  std::vector<int> order;
  std::map<uint32_t, cls_ClassMetadata const*> byId;
  std::unordered_map<uint32_t, cls_ClassMetadata const*> byIdHash;
  std::map<std::pair<uint32_t, int32_t>, cls_ClassMetadata const*> byVersion;
  std::unordered_map<std::pair<uint32_t, int32_t>, cls_ClassMetadata const*, PairHash> byVersionHash;
  std::map<std::string, uint32_t> byName;
  std::unordered_map<std::string, uint32_t> byNameHash;
#ifdef PLINTOR_BENCH_HAVE_ABSL
  absl::flat_hash_map<uint32_t, cls_ClassMetadata const*> byIdAbsl;
  // Abseil hashes a pair by itself, so PairHash is not needed here.
  absl::flat_hash_map<std::pair<uint32_t, int32_t>, cls_ClassMetadata const*> byVersionAbsl;
  absl::flat_hash_map<std::string, uint32_t> byNameAbsl;
#endif
};

// Both sets are built on the first call, whichever is asked for, and any n other than 100 gets the
// large one.
Classes& ClassesOf(int n) {
  static Classes small(100);
  static Classes large(10000);
  return n == 100 ? small : large;
}

// Runs look(i) over the classes in the shuffled order.
template <class Look>
void Cycle(benchmark::State& state, Look look) {
  // Fetched before the timed loop, so building the sets is not measured.
  Classes& c = ClassesOf(int(state.range(0)));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(look(c, c.order[k]));
    // Wrapping by comparison avoids a division in the timed loop.
    if (++k == c.order.size()) k = 0;
  }
}

void BM_Latest_Registrar(benchmark::State& s) {
  // Takes the address of the returned reference, so that the result is a pointer as with the maps.
  Cycle(s, [](Classes& c, int i) { return &c.registrar.ConstGet(c.ids[size_t(i)]); });
}
void BM_Latest_StdMap(benchmark::State& s) {
  // The iterator is used without a check against end(), which relies on every id in ids having
  // been inserted in the maps.
  Cycle(s, [](Classes& c, int i) { return c.byId.find(c.ids[size_t(i)])->second; });
}
void BM_Latest_StdUnorderedMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byIdHash.find(c.ids[size_t(i)])->second; });
}

void BM_Version_Registrar(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return &c.registrar.GetClassMetadata(c.ids[size_t(i)], 871); });
}
void BM_Version_StdMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byVersion.find({c.ids[size_t(i)], 871})->second; });
}
void BM_Version_StdUnorderedMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byVersionHash.find({c.ids[size_t(i)], 871})->second; });
}

void BM_Name_Registrar(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.registrar.GetClassID(c.names[size_t(i)]); });
}
void BM_Name_StdMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byName.find(c.stdNames[size_t(i)])->second; });
}
void BM_Name_StdUnorderedMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byNameHash.find(c.stdNames[size_t(i)])->second; });
}

BENCHMARK(BM_Latest_Registrar)->Arg(100)->Arg(10000);
BENCHMARK(BM_Latest_StdMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Latest_StdUnorderedMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Version_Registrar)->Arg(100)->Arg(10000);
BENCHMARK(BM_Version_StdMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Version_StdUnorderedMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Name_Registrar)->Arg(100)->Arg(10000);
BENCHMARK(BM_Name_StdMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Name_StdUnorderedMap)->Arg(100)->Arg(10000);

#ifdef PLINTOR_BENCH_HAVE_ABSL
void BM_Latest_AbslFlatHashMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byIdAbsl.find(c.ids[size_t(i)])->second; });
}
void BM_Version_AbslFlatHashMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byVersionAbsl.find({c.ids[size_t(i)], 871})->second; });
}
void BM_Name_AbslFlatHashMap(benchmark::State& s) {
  Cycle(s, [](Classes& c, int i) { return c.byNameAbsl.find(c.stdNames[size_t(i)])->second; });
}
BENCHMARK(BM_Latest_AbslFlatHashMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Version_AbslFlatHashMap)->Arg(100)->Arg(10000);
BENCHMARK(BM_Name_AbslFlatHashMap)->Arg(100)->Arg(10000);
#endif

}  // namespace

BENCHMARK_MAIN();
