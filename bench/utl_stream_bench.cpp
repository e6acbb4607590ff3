// Printing doubles: utl_Stream (six significant digits, "%.6g" with its
// point and exponent fixing, into a memory stream) beside snprintf with the
// same format and std::to_chars in general form with the same precision,
// each appending to a buffer that is reset every 4096 values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/plintor_bench_main.h"
#include "utl/utl_Stream.h"
#include "vessik/aio_ostrstream.h"

namespace {

constexpr size_t kValues = 4096;

std::vector<double> Values() {
  std::vector<double> v(kValues);
  unsigned x = 29;
  for (size_t i = 0; i < kValues; ++i) {
    x = x * 1103515245u + 12345u;
    double const mantissa = static_cast<double>(x >> 8) / (1 << 24) - 0.5;
    int const exponent = static_cast<int>(x % 40) - 20;
    v[i] = mantissa * std::pow(10.0, exponent);
  }
  return v;
}

void BM_UtlStreamDouble(benchmark::State& state) {
  std::vector<double> const values = Values();
  aio_ostrstream target;
  utl_Stream stream(target, 80, 6, 6);
  size_t i = 0;
  for (auto _ : state) {
    stream << values[i];
    if (++i == kValues) {
      i = 0;
      target.seekp(0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UtlStreamDouble);

void BM_SnprintfDouble(benchmark::State& state) {
  std::vector<double> const values = Values();
  std::string out;
  out.reserve(kValues * 16);
  size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    int const n = std::snprintf(buffer, sizeof buffer, "%.6g", values[i]);
    out.append(buffer, static_cast<size_t>(n));
    if (++i == kValues) {
      i = 0;
      out.clear();
    }
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfDouble);

void BM_ToCharsDouble(benchmark::State& state) {
  std::vector<double> const values = Values();
  std::string out;
  out.reserve(kValues * 16);
  size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::general, 6);
    out.append(buffer, r.ptr);
    if (++i == kValues) {
      i = 0;
      out.clear();
    }
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsDouble);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
