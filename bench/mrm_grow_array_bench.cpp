// The memory resource manager's growable array against std::vector:
// appending N elements to an empty array, and reading every element by
// index, of pointers and of capacities, at N = 1,000 and 1,000,000.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/mrm_Capacity.h"

namespace {

// Makes the element for index i. Only the two specialisations below have a body, so both
// containers are filled with the same values for each type.
template <class T>
T Element(int64_t i);
template <>
void* Element<void*>(int64_t i) {
  // Gives made-up addresses in steps of 8, such as 24 for i = 3, and null for i = 0. They are only
  // stored and summed, never dereferenced.
  return reinterpret_cast<void*>(uintptr_t(i) * 8);
}
template <>
mrm_Capacity Element<mrm_Capacity>(int64_t i) {
  // Index 5 gives the range 5 to 10. As i is never negative, the low end doesn't exceed the high
  // end.
  return mrm_Capacity().SetLoHi(double(i), double(2 * i));
}

// A value read from an element, so that reads are not optimised away.
uintptr_t Weigh(void* p) { return reinterpret_cast<uintptr_t>(p); }
// Reads just the high end, cut to a whole number: the element made from index 5 weighs 10.
uintptr_t Weigh(mrm_Capacity const& c) { return uintptr_t(c.ConstGetHi()); }

template <class T>
void BM_AppendGrowArray(benchmark::State& state) {
  for (auto _ : state) {
    // A new array for each iteration puts its growth from empty, and its release, into the
    // measured time.
    mrm_GrowArray<T> a;
    for (int64_t i = 0; i < state.range(0); ++i) a.Append(Element<T>(i));
    // Reading index 0 needs at least one element, which holds for the registered sizes.
    benchmark::DoNotOptimize(a.At(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class T>
void BM_AppendStdVector(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<T> a;
    for (int64_t i = 0; i < state.range(0); ++i) a.push_back(Element<T>(i));
    benchmark::DoNotOptimize(a[0]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class T>
void BM_ReadGrowArray(benchmark::State& state) {
  mrm_GrowArray<T> a;
  for (int64_t i = 0; i < state.range(0); ++i) a.Append(Element<T>(i));
  for (auto _ : state) {
    uintptr_t sum = 0;
    // Count() is asked on each step, as size() is in the vector version, so the two loops have the
    // same shape.
    for (int i = 0; i < a.Count(); ++i) sum += Weigh(a.At(i));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class T>
void BM_ReadStdVector(benchmark::State& state) {
  std::vector<T> a;
  // Filled before timing starts, so only the reads are measured.
  for (int64_t i = 0; i < state.range(0); ++i) a.push_back(Element<T>(i));
  for (auto _ : state) {
    uintptr_t sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += Weigh(a[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each operation is registered for a plain pointer and for mrm_Capacity, a class type, so the
// effect of the element type shows.
BENCHMARK(BM_AppendGrowArray<void*>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_AppendStdVector<void*>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_AppendGrowArray<mrm_Capacity>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_AppendStdVector<mrm_Capacity>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ReadGrowArray<void*>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ReadStdVector<void*>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ReadGrowArray<mrm_Capacity>)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_ReadStdVector<mrm_Capacity>)->Arg(1000)->Arg(1000000);

BENCHMARK_MAIN();
