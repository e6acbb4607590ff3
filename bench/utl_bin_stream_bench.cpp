// One million WriteInt calls on a file: utl_BinOStream makes one write(2)
// per value by design, against buffered fwrite of the same values.
#include <unistd.h>

#include <cstdio>

#include "bench/plintor_bench_main.h"
#include "utl/utl_BinOStream.h"

namespace {

int const kValues = 1000000;

void BM_BinStreamWriteInt(benchmark::State& state) {
  for (auto _ : state) {
    FILE* f = std::tmpfile();
    utl_BinOStream out(fileno(f), omi_Swapper::e_LittleEndian);
    for (int i = 0; i < kValues; ++i) out.WriteInt(i);
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_FwriteWriteInt(benchmark::State& state) {
  for (auto _ : state) {
    FILE* f = std::tmpfile();
    for (int i = 0; i < kValues; ++i) std::fwrite(&i, sizeof i, 1, f);
    std::fflush(f);
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(BM_BinStreamWriteInt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteWriteInt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
