// cow_String copies and comparisons against std::string and std::string_view.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"

namespace {

// Two equal texts of the given size that differ only in their last byte
// when differ is set, so a comparison reads them whole.
std::string MakeText(int64_t size, bool differ) {
  // For size 8 this gives kkkkkkkk, or kkkkkkkl with differ set. back() requires a non-empty
  // string, so size must be at least 1 when differ is true; the smallest size registered is 8.
  std::string s(static_cast<size_t>(size), 'k');
  if (differ) s.back() = 'l';
  return s;
}

// Times constructing a copy and destroying it again while s stays alive throughout.
void BM_CowCopy(benchmark::State& state) {
  cow_String s(MakeText(state.range(0), false).c_str());
  for (auto _ : state) {
    cow_String copy(s);
    benchmark::DoNotOptimize(copy);
  }
}

// The same cycle for std::string, which must copy the characters, and must allocate when they
// don't fit the space inside the object.
void BM_StdCopy(benchmark::State& state) {
  std::string s = MakeText(state.range(0), false);
  for (auto _ : state) {
    std::string copy(s);
    benchmark::DoNotOptimize(copy);
  }
}

// Alternates between two sources, so target never already holds the text it is given. One
// iteration is two assignments, so halve the time for the cost of one.
void BM_CowAssign(benchmark::State& state) {
  cow_String a(MakeText(state.range(0), false).c_str()), b(MakeText(state.range(0), true).c_str());
  cow_String target;
  for (auto _ : state) {
    target = a;
    benchmark::DoNotOptimize(target);
    target = b;
    benchmark::DoNotOptimize(target);
  }
}

void BM_StdAssign(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  // Declared outside the loop, so its capacity is kept: after the first assignment later ones copy
  // characters without a new allocation.
  std::string target;
  for (auto _ : state) {
    target = a;
    benchmark::DoNotOptimize(target);
    target = b;
    benchmark::DoNotOptimize(target);
  }
}

// Runs one comparison per iteration on operands of equal length that differ in the last byte. With
// less set a < b is true, as k sorts before l; otherwise a == b is false.
template <class T>
void CompareLoop(benchmark::State& state, T const& a, T const& b, bool less) {
  for (auto _ : state) {
    bool r = less ? a < b : a == b;
    benchmark::DoNotOptimize(r);
  }
}

// Equal lengths matter here: a comparison that looks at the length first still can't decide
// without the characters.
void BM_CowEqual(benchmark::State& state) {
  cow_String a(MakeText(state.range(0), false).c_str()), b(MakeText(state.range(0), true).c_str());
  CompareLoop(state, a, b, false);
}

void BM_StdEqual(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  CompareLoop(state, a, b, false);
}

void BM_ViewEqual(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  // The views are temporaries that last until CompareLoop returns, and they refer to a and b,
  // which live longer.
  CompareLoop(state, std::string_view(a), std::string_view(b), false);
}

void BM_CowLess(benchmark::State& state) {
  cow_String a(MakeText(state.range(0), false).c_str()), b(MakeText(state.range(0), true).c_str());
  CompareLoop(state, a, b, true);
}

void BM_StdLess(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  CompareLoop(state, a, b, true);
}

void BM_ViewLess(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  CompareLoop(state, std::string_view(a), std::string_view(b), true);
}

// Times the single three-way comparison that gives an int, where the benchmarks above use the
// operators.
void BM_CowKeyCompare(benchmark::State& state) {
  cow_String a(MakeText(state.range(0), false).c_str()), b(MakeText(state.range(0), true).c_str());
  for (auto _ : state) {
    int r = cow_KeyCompare(a, b);
    benchmark::DoNotOptimize(r);
  }
}

void BM_StdCompare(benchmark::State& state) {
  std::string a = MakeText(state.range(0), false), b = MakeText(state.range(0), true);
  for (auto _ : state) {
    // b is the greater text, so the result is positive. DoNotOptimize keeps the otherwise unused
    // value from being removed.
    int r = b.compare(a);
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

// Expands to a chain of Arg calls on the object BENCHMARK returns, which is why it follows the
// closing bracket: short, medium and long texts.
#define SIZES ->Arg(8)->Arg(64)->Arg(4096)
BENCHMARK(BM_CowCopy) SIZES;
BENCHMARK(BM_StdCopy) SIZES;
BENCHMARK(BM_CowAssign) SIZES;
BENCHMARK(BM_StdAssign) SIZES;
BENCHMARK(BM_CowEqual) SIZES;
BENCHMARK(BM_StdEqual) SIZES;
BENCHMARK(BM_ViewEqual) SIZES;
BENCHMARK(BM_CowLess) SIZES;
BENCHMARK(BM_StdLess) SIZES;
BENCHMARK(BM_ViewLess) SIZES;
BENCHMARK(BM_CowKeyCompare) SIZES;
BENCHMARK(BM_StdCompare) SIZES;

BENCHMARK_MAIN();
