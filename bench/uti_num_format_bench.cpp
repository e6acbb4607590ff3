// uti_NumFormat::Format in its three kinds against snprintf and std::to_chars
// of the nearest conversion.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "plintor_bench_main.h"
#include "uti/uti_NumFormat.h"

namespace {

// Builds 1024 doubles once, on the first call, from a fixed seed, so the timed loops all walk the
// same numbers. Signs are mixed, and the power of ten runs from -12 (remainder 0) to 11 (remainder
// 23). The count must stay a power of two, because the callers wrap their index with a mask of
// 1023.
std::vector<double> const& Values() {
  static std::vector<double> const values = [] {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) v.push_back(mantissa(rng) * std::pow(10.0, static_cast<int>(rng() % 24) - 12));
    return v;
  }();
  return values;
}

// The formatter is built once before the loop, while the returned string is made and destroyed
// inside it and so is part of the time.
void Ours(benchmark::State& state, uti_FormatEnum kind) {
  uti_NumFormat const format(kind);
  std::vector<double> const& values = Values();
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps without a division: index 1023 is followed by 1024 & 1023 = 0.
    cow_String text = format.Format(values[i++ & 1023]);
    benchmark::DoNotOptimize(text);
  }
}

// The conversion must take exactly one double, since that is the sole argument passed to it.
void Printf(benchmark::State& state, char const* conversion) {
  std::vector<double> const& values = Values();
  size_t i = 0;
  char buf[64];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof buf, conversion, values[i++ & 1023]);
    benchmark::DoNotOptimize(n);
    // Marking the buffer as used keeps the written characters, not just the returned length, from
    // being optimized away.
    benchmark::DoNotOptimize(buf);
  }
}

// to_chars writes neither padding nor a terminating zero, so this side does less than the
// 12-column conversions given to snprintf.
void ToChars(benchmark::State& state, std::chars_format kind, int precision) {
  std::vector<double> const& values = Values();
  size_t i = 0;
  char buf[64];
  for (auto _ : state) {
    auto r = std::to_chars(buf, buf + sizeof buf, values[i++ & 1023], kind, precision);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(buf);
  }
}

void BM_Automatic_Uti(benchmark::State& state) { Ours(state, uti_Automatic); }
void BM_Automatic_Snprintf(benchmark::State& state) { Printf(state, "% 12.6G"); }
void BM_Automatic_ToChars(benchmark::State& state) { ToChars(state, std::chars_format::general, 6); }
void BM_Scientific_Uti(benchmark::State& state) { Ours(state, uti_Scientific); }
// Five digits after the point plus the one before it make the same six significant digits as the
// general form: 12345.678 gives " 1.23457E+04", which fills the 12 columns exactly.
void BM_Scientific_Snprintf(benchmark::State& state) { Printf(state, "% 12.5E"); }
void BM_Scientific_ToChars(benchmark::State& state) { ToChars(state, std::chars_format::scientific, 5); }
// The engineering kind has no library counterpart; the E conversion of the
// same digits is the nearest.
void BM_Engineering_Uti(benchmark::State& state) { Ours(state, uti_Engineering); }
void BM_Engineering_Snprintf(benchmark::State& state) { Printf(state, "% 12.5E"); }
void BM_Engineering_ToChars(benchmark::State& state) { ToChars(state, std::chars_format::scientific, 5); }

BENCHMARK(BM_Automatic_Uti);
BENCHMARK(BM_Automatic_Snprintf);
BENCHMARK(BM_Automatic_ToChars);
BENCHMARK(BM_Scientific_Uti);
BENCHMARK(BM_Scientific_Snprintf);
BENCHMARK(BM_Scientific_ToChars);
BENCHMARK(BM_Engineering_Uti);
BENCHMARK(BM_Engineering_Snprintf);
BENCHMARK(BM_Engineering_ToChars);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
