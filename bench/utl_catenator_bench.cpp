// Building a text from short pieces: utl_Catenator (string, then memory
// stream past 992 characters) against std::string append and, when Abseil
// is there, absl::StrAppend. Arg: the number of 12-byte pieces.
#include <string>

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/strings/str_cat.h"
#endif

#include "bench/plintor_bench_main.h"
#include "utl/utl_Catenator.h"

namespace {

char const kPiece[] = "piece-of-12.";
int const kPieceLength = 12;

void BM_CatenatorBuild(benchmark::State& state) {
  for (auto _ : state) {
    utl_Catenator c;
    for (int64_t i = 0; i < state.range(0); ++i) c.Cat(kPiece, kPieceLength);
    cow_String s = c.GetString();
    benchmark::DoNotOptimize(s);
  }
}

void BM_StdStringBuild(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int64_t i = 0; i < state.range(0); ++i) s.append(kPiece, kPieceLength);
    benchmark::DoNotOptimize(s);
  }
}

#ifdef PLINTOR_BENCH_HAVE_ABSL
void BM_AbslBuild(benchmark::State& state) {
  absl::string_view const piece(kPiece, kPieceLength);
  for (auto _ : state) {
    std::string s;
    for (int64_t i = 0; i < state.range(0); ++i) absl::StrAppend(&s, piece);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_AbslBuild)->Arg(10)->Arg(80)->Arg(10000);
#endif

BENCHMARK(BM_CatenatorBuild)->Arg(10)->Arg(80)->Arg(10000);
BENCHMARK(BM_StdStringBuild)->Arg(10)->Arg(80)->Arg(10000);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
