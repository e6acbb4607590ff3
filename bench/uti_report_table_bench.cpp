// Number cells of uti_ReportTable against std::ostream with std::setw.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <sstream>

#include "plintor_bench_main.h"
#include "uti/uti_ReportTable.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"

namespace {

constexpr int kRow = 8;
constexpr int kRowsKept = 1024;  // the streams are emptied after so many rows

// Repeats every 97 cells and runs from -40.0 (i = 0) to 91.52 (i = 96), turning positive at i =
// 30, so cells of both signs and different lengths occur.
double Value(int i) { return (i % 97) * 1.37 - 40.0; }

void BM_TableOut_Uti(benchmark::State& state) {
  aio_ostrstream stream;
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, stream);
  uti_ReportTable table(doc, "", "  ");
  table.Format(12);
  int cell = 0;
  for (auto _ : state) {
    table.Out(Value(cell));
    if (++cell % kRow == 0) {
      table.Endl();
      // Tested just after a row ends, so the text is cut between rows: 8 * 1024 = 8192 cells go in
      // before each emptying, which bounds the memory a long run uses.
      if (cell % (kRow * kRowsKept) == 0) {
        int32_t length = 0;
        // The adopted buffer has to be released here with mem_Free.
        mem_Free(stream.adoptString(&length));
      }
    }
  }
}

void BM_TableOut_Ostream(benchmark::State& state) {
  std::ostringstream stream;
  int cell = 0;
  for (auto _ : state) {
    // The width falls back to zero after each formatted insertion, including the separator, so it
    // has to be set again right before the number.
    stream << (cell % kRow == 0 ? "  " : " ") << std::setw(12) << std::setprecision(15) << Value(cell);
    if (++cell % kRow == 0) {
      stream << '\n';
      if (cell % (kRow * kRowsKept) == 0) stream.str(std::string());
    }
  }
}

BENCHMARK(BM_TableOut_Uti);
BENCHMARK(BM_TableOut_Ostream);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
