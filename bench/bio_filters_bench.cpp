// The memory filters' Put, PutArray and Get against memcpy into a
// std::vector<char> and against cereal's binary archive, and 100 MB of
// 4-byte Puts into the growable filter against std::vector<char> appends.
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <vector>

#ifdef PLINTOR_BENCH_HAVE_CEREAL
#include <cereal/archives/binary.hpp>
#endif

#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_OexternalMemFilter.h"
#include "plintor_bench_main.h"

namespace {

// Each benchmark moves kValues values per iteration, or 25,000,000 in the growing runs, and
// reports throughput through Bytes. The timed loops for external writes and plain vectors sit in
// ExternalPut and VectorPut, which take the copying step as a callable, while SumInts drives the
// int readers. Doubles and IntBytes build their source data once and share it. The memcpy and
// cereal bodies are registered under both a plain and an External name, so each filter figure
// there has a rival whose name differs only in its suffix.
constexpr unsigned kValues = 1 << 16;

// Call it after the timed loop, when the iteration count is final. With 65536 ints an iteration
// counts 65536 * 4 = 262144 bytes.
void Bytes(benchmark::State& state, size_t perIteration) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * perIteration));
}

std::vector<double> const& Doubles() {
  static std::vector<double> const values = [] {
    std::vector<double> v(kValues);
    for (unsigned i = 0; i < kValues; ++i) v[i] = i * 0.5;
    return v;
  }();
  return values;
}

// Reads kValues ints one by one and keeps their sum.
template <class Read>
void SumInts(Read read) {
  // The ints read are 0 to 65535, whose sum 65535 * 65536 / 2 = 2147450880 just fits an int.
  // Doubling kValues would overflow it.
  int sum = 0;
  for (unsigned i = 0; i < kValues; ++i) {
    int v;
    // The callable must set v and move its own read position on, as v starts uninitialised and no
    // index is passed.
    read(v);
    sum += v;
  }
  benchmark::DoNotOptimize(sum);
}

// --- single ints -----------------------------------------------------------

void BM_PutInt_Bio(benchmark::State& state) {
  for (auto _ : state) {
    bio_IOmemFilter filter(kValues * 4);
    for (int i = 0; i < int(kValues); ++i) filter.Put(i);
    benchmark::DoNotOptimize(&filter);
  }
  Bytes(state, kValues * 4);
}

// Fills a new external-memory filter of that many bytes and joins it.
template <class Write>
void ExternalPut(benchmark::State& state, unsigned bytes, Write write) {
  for (auto _ : state) {
    bio_OexternalMemFilter filter(bytes);
    write(filter);
    unsigned size = 0;
    benchmark::DoNotOptimize(filter.GetBuffer(size));
  }
  Bytes(state, bytes);
}

// Fills a new std::vector<char> of that many bytes.
template <class Write>
void VectorPut(benchmark::State& state, unsigned bytes, Write write) {
  for (auto _ : state) {
    // This constructor zeroes the bytes, so the vector's figure covers an allocation, a clearing
    // pass and the writes.
    std::vector<char> out(bytes);
    write(out.data());
    // The pointer must escape before ClobberMemory, which can only force out writes to memory that
    // the compiler believes others can reach.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Bytes(state, bytes);
}

void BM_ExternalPutInt_Bio(benchmark::State& state) {
  ExternalPut(state, kValues * 4, [](bio_OexternalMemFilter& filter) {
    for (int i = 0; i < int(kValues); ++i) filter.Put(i);
  });
}

void PutIntMemcpy(benchmark::State& state) {
  VectorPut(state, kValues * 4, [](char* at) {
    for (int i = 0; i < int(kValues); ++i, at += 4) std::memcpy(at, &i, 4);
  });
}
void BM_PutInt_Memcpy(benchmark::State& state) { PutIntMemcpy(state); }
void BM_ExternalPutInt_Memcpy(benchmark::State& state) { PutIntMemcpy(state); }

std::vector<char> const& IntBytes() {
  static std::vector<char> const bytes = [] {
    std::vector<char> b(kValues * 4);
    // Int i lies at offset 4 * i in the machine's own byte order, so 3 takes bytes 12 to 15.
    for (int i = 0; i < int(kValues); ++i) std::memcpy(b.data() + 4 * i, &i, 4);
    return b;
  }();
  return bytes;
}

void BM_GetInt_Bio(benchmark::State& state) {
  for (auto _ : state) {
    // The Gets use up the filter, so each iteration needs a freshly filled one. The fill runs with
    // the clock stopped, but the filter's destruction at the end of the body is timed.
    state.PauseTiming();
    bio_IOmemFilter filter(kValues * 4);
    filter.PutArray(IntBytes().data(), kValues * 4);
    state.ResumeTiming();
    SumInts([&](int& v) { filter.Get(v); });
  }
  Bytes(state, kValues * 4);
}

void BM_ExternalGetInt_Bio(benchmark::State& state) {
  // A writable copy, made once before the loop, since data() on the shared const vector gives only
  // a char const*.
  std::vector<char> bytes = IntBytes();
  for (auto _ : state) {
    // A new filter starts again at the first byte, and there is nothing to refill, so the clock
    // need not stop.
    bio_IexternalMemFilter filter(bytes.data(), kValues * 4);
    SumInts([&](int& v) { filter.Get(v); });
  }
  Bytes(state, kValues * 4);
}

void GetIntMemcpy(benchmark::State& state) {
  std::vector<char> const& bytes = IntBytes();
  for (auto _ : state) {
    char const* at = bytes.data();
    SumInts([&](int& v) {
      std::memcpy(&v, at, 4);
      at += 4;
    });
  }
  Bytes(state, kValues * 4);
}
void BM_GetInt_Memcpy(benchmark::State& state) { GetIntMemcpy(state); }
void BM_ExternalGetInt_Memcpy(benchmark::State& state) { GetIntMemcpy(state); }

// --- arrays of doubles -----------------------------------------------------

void BM_PutArrayDouble_Bio(benchmark::State& state) {
  for (auto _ : state) {
    bio_IOmemFilter filter(kValues * 8);
    // PutArray counts elements, here 65536, while the constructor above takes bytes, 524288.
    filter.PutArray(Doubles().data(), kValues);
    benchmark::DoNotOptimize(&filter);
  }
  Bytes(state, kValues * 8);
}

void BM_ExternalPutArrayDouble_Bio(benchmark::State& state) {
  ExternalPut(state, kValues * 8,
              [](bio_OexternalMemFilter& filter) { filter.PutArray(Doubles().data(), kValues); });
}

void PutArrayDoubleMemcpy(benchmark::State& state) {
  VectorPut(state, kValues * 8, [](char* at) { std::memcpy(at, Doubles().data(), kValues * 8); });
}
void BM_PutArrayDouble_Memcpy(benchmark::State& state) { PutArrayDoubleMemcpy(state); }
void BM_ExternalPutArrayDouble_Memcpy(benchmark::State& state) { PutArrayDoubleMemcpy(state); }

// --- 100 MB of 4-byte Puts, growing as they come -----------------------------

constexpr unsigned kHundredMB = 100 * 1000 * 1000 / 4;

void BM_Put100MB_Bio(benchmark::State& state) {
  for (auto _ : state) {
    bio_IOmemFilter filter(1 << 20);  // grows by capacity + need, in 1 MiB steps
    // 25,000,000 Puts of 4 bytes. The starting 1 MiB has room for at most 262144 of them, so the
    // filter has to grow during the run.
    for (int i = 0; i < int(kHundredMB); ++i) filter.Put(i);
    benchmark::DoNotOptimize(&filter);
  }
  Bytes(state, size_t(kHundredMB) * 4);
}

void BM_Put100MB_Vector(benchmark::State& state) {
  for (auto _ : state) {
    // No reserve, so the cost of reallocating and moving the bytes as the vector grows is part of
    // the figure.
    std::vector<char> out;
    for (int i = 0; i < int(kHundredMB); ++i) {
      char const* p = reinterpret_cast<char const*>(&i);
      out.insert(out.end(), p, p + 4);
    }
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, size_t(kHundredMB) * 4);
}

BENCHMARK(BM_PutInt_Bio);
BENCHMARK(BM_PutInt_Memcpy);
BENCHMARK(BM_ExternalPutInt_Bio);
BENCHMARK(BM_ExternalPutInt_Memcpy);
BENCHMARK(BM_GetInt_Bio);
BENCHMARK(BM_GetInt_Memcpy);
BENCHMARK(BM_ExternalGetInt_Bio);
BENCHMARK(BM_ExternalGetInt_Memcpy);
BENCHMARK(BM_PutArrayDouble_Bio);
BENCHMARK(BM_PutArrayDouble_Memcpy);
BENCHMARK(BM_ExternalPutArrayDouble_Bio);
BENCHMARK(BM_ExternalPutArrayDouble_Memcpy);
BENCHMARK(BM_Put100MB_Bio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Put100MB_Vector)->Unit(benchmark::kMillisecond);

#ifdef PLINTOR_BENCH_HAVE_CEREAL
// cereal's binary archive over a string stream, its usual sink and source.

void PutIntCereal(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream os;
    {
      cereal::BinaryOutputArchive archive(os);
      for (int i = 0; i < int(kValues); ++i) archive(i);
    }
    benchmark::DoNotOptimize(os.tellp());
  }
  Bytes(state, kValues * 4);
}
void BM_PutInt_Cereal(benchmark::State& state) { PutIntCereal(state); }
void BM_ExternalPutInt_Cereal(benchmark::State& state) { PutIntCereal(state); }

void GetIntCereal(benchmark::State& state) {
  std::string const bytes(IntBytes().begin(), IntBytes().end());
  for (auto _ : state) {
    state.PauseTiming();
    // The stream copies the whole string, so it is made with the clock stopped; the archive below
    // is built on the clock.
    std::istringstream is(bytes);
    state.ResumeTiming();
    cereal::BinaryInputArchive archive(is);
    SumInts([&](int& v) { archive(v); });
  }
  Bytes(state, kValues * 4);
}
void BM_GetInt_Cereal(benchmark::State& state) { GetIntCereal(state); }
void BM_ExternalGetInt_Cereal(benchmark::State& state) { GetIntCereal(state); }

void PutArrayDoubleCereal(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream os;
    {
      cereal::BinaryOutputArchive archive(os);
      // binary_data takes a size in bytes, unlike PutArray, so the count is multiplied by 8.
      archive(cereal::binary_data(Doubles().data(), kValues * 8));
    }
    benchmark::DoNotOptimize(os.tellp());
  }
  Bytes(state, kValues * 8);
}
void BM_PutArrayDouble_Cereal(benchmark::State& state) { PutArrayDoubleCereal(state); }
void BM_ExternalPutArrayDouble_Cereal(benchmark::State& state) { PutArrayDoubleCereal(state); }

BENCHMARK(BM_PutInt_Cereal);
BENCHMARK(BM_ExternalPutInt_Cereal);
BENCHMARK(BM_GetInt_Cereal);
BENCHMARK(BM_ExternalGetInt_Cereal);
BENCHMARK(BM_PutArrayDouble_Cereal);
BENCHMARK(BM_ExternalPutArrayDouble_Cereal);
#endif

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
