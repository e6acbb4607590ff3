// The point container against std::vector<std::array<float, 3>>: appending
// points one at a time, reading them in order, and moving them from a flat
// float array into point storage and back.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "plintor_bench_main.h"
#include "uti/uti_CoordCont3D.h"
#include "vessik/mem_Alloc.h"

namespace {

// Runs four pairs of benchmarks, each pair doing the same job with the point container and with
// this vector type. FlatBuffer supplies the points as one mem_Malloc array of x, y, z triples. The
// container versions hand such an array to the constructor and do not free it themselves, while
// the vector versions copy from it and call mem_Free. Results are reported as points per second,
// and main goes through PlintorBenchMain so that the library is running before the first
// allocation.
typedef std::vector<std::array<float, 3>> Points;

// Returns 3 * n floats that the caller must free or hand over. Values climb in steps of 0.5 and
// wrap every 1000 floats: index 999 holds 499.5 and index 1000 holds 0.
float* FlatBuffer(int n) {
  float* p = static_cast<float*>(mem_Malloc(3 * static_cast<size_t>(n) * sizeof(float)));
  for (int k = 0; k < 3 * n; ++k) p[k] = float(k % 1000) * 0.5f;
  return p;
}

void BM_Append_Cont(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Starts empty in every iteration, so the cost of growing is part of the result, as it is for
    // the vector without a reserve.
    uti_CoordCont3D c(nullptr, 0, 3);
    for (int i = 0; i < n; ++i) c.Append(float(i), 1.0f, 2.0f);
    benchmark::DoNotOptimize(c.GetNumCoord());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Append_Vector(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Points v;
    for (int i = 0; i < n; ++i) v.push_back({float(i), 1.0f, 2.0f});
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Index_Cont(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  // The second argument counts floats, not points: 1000 points are passed as 3000.
  uti_CoordCont3D const c(FlatBuffer(n), 3 * n, 3);
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < n; ++i) sum += c[i][0];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Index_Vector(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  float* flat = FlatBuffer(n);
  Points v(static_cast<size_t>(n));
  // Relies on an array of three floats having no padding, so that n points fill the same bytes as
  // 3 * n floats.
  std::memcpy(v.data(), flat, 3 * static_cast<size_t>(n) * sizeof(float));
  mem_Free(flat);
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < n; ++i) {
      std::array<float, 3> const p = v[static_cast<size_t>(i)];
      sum += p[0];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// A flat array handed in and moved to point storage (Grow from 100 up).
void BM_FlatToList_Cont(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  float* const source = FlatBuffer(n);
  size_t const bytes = 3 * static_cast<size_t>(n) * sizeof(float);
  for (auto _ : state) {
    // The container takes over the array it is given, so each iteration needs a fresh one. This
    // allocation and copy are timed, and the vector version makes them too.
    float* data = static_cast<float*>(mem_Malloc(bytes));
    std::memcpy(data, source, bytes);
    uti_CoordCont3D c(data, 3 * n, 3);
    // Asks for room beyond the present points: 1001 for 1000 points. The floor of 100 matters only
    // for counts below those registered here.
    c.Grow(n < 100 ? 100 : n + 1);
    benchmark::DoNotOptimize(c.GetNumCoord());
  }
  mem_Free(source);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FlatToList_Vector(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  float* const source = FlatBuffer(n);
  size_t const bytes = 3 * static_cast<size_t>(n) * sizeof(float);
  for (auto _ : state) {
    float* data = static_cast<float*>(mem_Malloc(bytes));
    std::memcpy(data, source, bytes);
    // Fills the points with zeros before the copy overwrites them, and that fill is timed as well.
    Points v(static_cast<size_t>(n));
    std::memcpy(v.data(), data, bytes);
    mem_Free(data);
    benchmark::DoNotOptimize(v.data());
  }
  mem_Free(source);
  state.SetItemsProcessed(state.iterations() * n);
}

// Points taken out as a flat float array.
void BM_ListToFlat_Cont(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  uti_CoordCont3D source(FlatBuffer(n), 3 * n, 3);
  // Done before the loop, so that only the way back to a flat array is timed.
  source.Grow(n < 100 ? 100 : n + 1);
  for (auto _ : state) {
    uti_CoordCont3D c(source);  // shares the points
    benchmark::DoNotOptimize(c.GetCArray());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListToFlat_Vector(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  float* flat = FlatBuffer(n);
  // The end pointer advances in whole points, so + n passes 3 * n floats.
  Points const source(reinterpret_cast<std::array<float, 3>*>(flat),
                      reinterpret_cast<std::array<float, 3>*>(flat) + n);
  mem_Free(flat);
  size_t const bytes = 3 * static_cast<size_t>(n) * sizeof(float);
  for (auto _ : state) {
    float* out = static_cast<float*>(mem_Malloc(bytes));
    // Point i lands at float offset 3 * i, so point 2 starts at out[6].
    for (size_t i = 0; i < source.size(); ++i) std::memcpy(out + 3 * i, source[i].data(), 3 * sizeof(float));
    benchmark::DoNotOptimize(out);
    mem_Free(out);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Has no leading arrow, so each use writes its own; the counts arrive as state.range(0).
#define POINT_COUNTS Arg(1000)->Arg(1000000)
BENCHMARK(BM_Append_Cont)->POINT_COUNTS;
BENCHMARK(BM_Append_Vector)->POINT_COUNTS;
BENCHMARK(BM_Index_Cont)->POINT_COUNTS;
BENCHMARK(BM_Index_Vector)->POINT_COUNTS;
BENCHMARK(BM_FlatToList_Cont)->POINT_COUNTS;
BENCHMARK(BM_FlatToList_Vector)->POINT_COUNTS;
BENCHMARK(BM_ListToFlat_Cont)->POINT_COUNTS;
BENCHMARK(BM_ListToFlat_Vector)->POINT_COUNTS;

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
