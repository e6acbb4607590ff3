// Base64 encoding and decoding of 1 KiB and 1 MiB beside OpenSSL's
// EVP_EncodeBlock/EVP_DecodeBlock and Abseil's Base64Escape/Base64Unescape.
// Ours include the result string each call returns; OpenSSL writes into a
// buffer made once; Abseil into a std::string it reuses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/plintor_bench_main.h"
#include "cow/cow_String.h"
#include "utl/utl_Base64.h"

#ifdef PLINTOR_BENCH_HAVE_OPENSSL
#include <openssl/evp.h>
#endif
#ifdef PLINTOR_BENCH_HAVE_ABSL
#include <absl/strings/escaping.h>
#endif

namespace {

// Fills n bytes from a linear congruential generator with a fixed start, so each benchmark of a
// given size works on identical data. The byte is taken from bits 16 to 23 because the low bits of
// such a generator, computed modulo 2^32, repeat after very short periods.
std::string Data(size_t n) {
  std::string s(n, '\0');
  unsigned x = 29;
  for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  return s;
}

// The length is passed explicitly because the data may contain zero bytes, which would end a C
// string early. It must fit in an int32_t; the largest size here is 1,048,576.
cow_String Bytes(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

// Shared by all the benchmarks here, so each implementation is measured at the same two sizes.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1 << 10)->Arg(1 << 20); }

void BM_UtlEncode(benchmark::State& state) {
  cow_String const data = Bytes(Data(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(utl_base64Encode(data, false));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UtlEncode)->Apply(Sizes);

void BM_UtlDecode(benchmark::State& state) {
  // Encoding happens before the loop, so only decoding is timed.
  cow_String text = utl_base64Encode(Bytes(Data(static_cast<size_t>(state.range(0)))), false);
  for (auto _ : state) benchmark::DoNotOptimize(utl_base64Decode(text, true));
  // Counts the decoded bytes, not the longer Base64 text, so decoding and encoding rates can be
  // compared directly.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UtlDecode)->Apply(Sizes);

#ifdef PLINTOR_BENCH_HAVE_OPENSSL
void BM_OpenSslEncode(benchmark::State& state) {
  std::string const data = Data(static_cast<size_t>(state.range(0)));
  // Four characters for each started group of three bytes, plus the terminating zero that
  // EVP_EncodeBlock writes: 1024 bytes make 342 groups, so 1368 + 1 = 1369.
  std::vector<unsigned char> out((data.size() + 2) / 3 * 4 + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), reinterpret_cast<unsigned char const*>(data.data()),
                                             static_cast<int>(data.size())));
    // Makes the compiler assume that the output buffer is read, so the writes into it have to take
    // place.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenSslEncode)->Apply(Sizes);

void BM_OpenSslDecode(benchmark::State& state) {
  std::string const data = Data(static_cast<size_t>(state.range(0)));
  std::vector<unsigned char> text((data.size() + 2) / 3 * 4 + 1);
  // The returned length leaves out the terminating zero (1368 for 1024 bytes), which is the length
  // the decoder needs.
  int const n = EVP_EncodeBlock(text.data(), reinterpret_cast<unsigned char const*>(data.data()),
                                static_cast<int>(data.size()));
  // EVP_DecodeBlock writes three bytes for each group of four characters and does not subtract the
  // padding: 1368 characters give 1026 bytes for 1024 of data, so the buffer needs the extra room.
  std::vector<unsigned char> out(data.size() + 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_DecodeBlock(out.data(), text.data(), n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenSslDecode)->Apply(Sizes);
#endif

#ifdef PLINTOR_BENCH_HAVE_ABSL
void BM_AbslEncode(benchmark::State& state) {
  std::string const data = Data(static_cast<size_t>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    absl::Base64Escape(data, &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AbslEncode)->Apply(Sizes);

void BM_AbslDecode(benchmark::State& state) {
  // The text is prepared untimed; the loop decodes it into one string whose storage can be used
  // again.
  std::string const text = absl::Base64Escape(Data(static_cast<size_t>(state.range(0))));
  std::string out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(absl::Base64Unescape(text, &out));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AbslDecode)->Apply(Sizes);
#endif

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
