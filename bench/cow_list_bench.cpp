// cow_List<int> against std::vector<int> and std::deque<int>: append,
// indexed read, iteration, copy followed by one write, middle insert, sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"

namespace {

// The fixed seed gives every container the same sequence for a given n. The generator yields
// 32-bit unsigned numbers, so the conversion to int produces negative values as well.
std::vector<int> Values(int64_t n) {
  std::mt19937 rng(42);
  std::vector<int> v(static_cast<size_t>(n));
  for (int& x : v) x = static_cast<int>(rng());
  return v;
}

// Appends the same numbers that MakeStd uses, in the same order, so both sides read and sort equal
// data.
cow_List<int> MakeList(int64_t n) {
  cow_List<int> l;
  for (int x : Values(n)) l.Append(x);
  return l;
}

// Goes through an iterator pair because that constructor exists for vector and deque alike. It
// runs before the timed loops, so the extra copy costs nothing in the results.
template <class C>
C MakeStd(int64_t n) {
  std::vector<int> v = Values(n);
  return C(v.begin(), v.end());
}

// ---- append n elements ----
void BM_AppendCow(benchmark::State& state) {
  for (auto _ : state) {
    // Starts empty and reserves nothing, so the time includes growth on the way to n elements and
    // the final destruction.
    cow_List<int> l;
    for (int64_t k = 0; k < state.range(0); ++k) l.Append(static_cast<int>(k));
    benchmark::DoNotOptimize(l);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class C>
void BM_AppendStd(benchmark::State& state) {
  for (auto _ : state) {
    C c;
    for (int64_t k = 0; k < state.range(0); ++k) c.push_back(static_cast<int>(k));
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- indexed read of every element ----
void BM_IndexCow(benchmark::State& state) {
  cow_List<int> l = MakeList(state.range(0));
  // The length is taken once, so the loop measures ConstGet and not repeated calls of Length().
  int const n = l.Length();
  for (auto _ : state) {
    // A 64-bit sum is needed: a million values of up to about 2.1 billion in size would overflow
    // an int.
    int64_t sum = 0;
    for (int k = 0; k < n; ++k) sum += l.ConstGet(k);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class C>
void BM_IndexStd(benchmark::State& state) {
  C c = MakeStd<C>(state.range(0));
  size_t const n = c.size();
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t k = 0; k < n; ++k) sum += c[k];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- iteration ----
void BM_IterateCow(benchmark::State& state) {
  cow_List<int> l = MakeList(state.range(0));
  for (auto _ : state) {
    int64_t sum = 0;
    // The iterator is used straight after construction, with no First() call, and a new one is
    // made for each pass.
    for (cow_ListIter<int> it(l); it.NotDone(); it.Next()) sum += it.CurrentItem();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class C>
void BM_IterateStd(benchmark::State& state) {
  C c = MakeStd<C>(state.range(0));
  for (auto _ : state) {
    int64_t sum = 0;
    for (int x : c) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- copy, then write one element ----
void BM_CopyWriteCow(benchmark::State& state) {
  cow_List<int> l = MakeList(state.range(0));
  // Index of the one element written; 1000 elements give 500.
  int const middle = l.Length() / 2;
  for (auto _ : state) {
    cow_List<int> copy(l);
    // Get returns a reference that can be assigned through, unlike the ConstGet used for reading.
    // The write goes to the copy, which is dropped at the end of the iteration.
    copy.Get(middle) = 1;
    benchmark::DoNotOptimize(copy);
  }
}
template <class C>
void BM_CopyWriteStd(benchmark::State& state) {
  C c = MakeStd<C>(state.range(0));
  size_t const middle = c.size() / 2;
  for (auto _ : state) {
    C copy(c);
    copy[middle] = 1;
    benchmark::DoNotOptimize(copy);
  }
}

// ---- insert in the middle, then remove it again ----
void BM_MiddleInsertCow(benchmark::State& state) {
  cow_List<int> l = MakeList(state.range(0));
  int const middle = l.Length() / 2;
  for (auto _ : state) {
    // The removal at the same index takes out the 7 just inserted, so length and contents are
    // restored and each iteration starts from the same list. The time reported is for the pair.
    l.InsertIndex(middle, 7);
    l.RemoveIndex(middle);
  }
}
template <class C>
void BM_MiddleInsertStd(benchmark::State& state) {
  C c = MakeStd<C>(state.range(0));
  // Kept as a signed offset, since an iterator can't be kept: insert may reallocate the storage
  // and invalidate it. Both calls below therefore start again from begin().
  auto const middle = static_cast<std::ptrdiff_t>(c.size() / 2);
  for (auto _ : state) {
    c.insert(c.begin() + middle, 7);
    c.erase(c.begin() + middle);
  }
}

// ---- sort a fresh copy ----
void BM_SortCow(benchmark::State& state) {
  cow_List<int> l = MakeList(state.range(0));
  for (auto _ : state) {
    // Sorting l itself would leave the later iterations with input already in order. The copy is
    // thus part of the measured time, as it is for the standard containers.
    cow_List<int> copy(l);
    copy.Sort();
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class C>
void BM_SortStd(benchmark::State& state) {
  C c = MakeStd<C>(state.range(0));
  for (auto _ : state) {
    C copy(c);
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Pastes the name into the function names: Append registers BM_AppendCow and BM_AppendStd for
// vector and for deque, each at two sizes. The last line has no semicolon, so each use supplies
// it.
#define PLINTOR_LIST_BENCH(name)                                    \
  BENCHMARK(BM_##name##Cow)->Arg(1000)->Arg(1000000);               \
  BENCHMARK(BM_##name##Std<std::vector<int>>)->Arg(1000)->Arg(1000000); \
  BENCHMARK(BM_##name##Std<std::deque<int>>)->Arg(1000)->Arg(1000000)

PLINTOR_LIST_BENCH(Append);
PLINTOR_LIST_BENCH(Index);
PLINTOR_LIST_BENCH(Iterate);
PLINTOR_LIST_BENCH(CopyWrite);
PLINTOR_LIST_BENCH(MiddleInsert);
PLINTOR_LIST_BENCH(Sort);

}  // namespace

BENCHMARK_MAIN();
