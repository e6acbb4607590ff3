// Writing a list of 1,000,000 doubles through the exchange value's DBWrite
// (visitor, memento, one virtual WriteValue per element from the list's
// iterator) against a loop over a std::vector<double> of the same values
// feeding the same writer.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/plintor_bench_main.h"
#include "cls/cls_WriteVisitor.h"
#include "cls/cls_xpListDouble.h"
#include "tests/support/fake_backend.h"

namespace {

constexpr int kCount = 1000000;

// Sums what it is given; kept by the benchmark, so it answers false.
class SumWriter : public cls_WriteListPrim<double> {
 public:
  bool NeedsDeletion() const override { return false; }
  void WriteBlock(double const* values, int count) override {
    for (int i = 0; i < count; ++i) m_Sum += values[i];
  }
  void WriteValue(double const& value) override { m_Sum += value; }
  double m_Sum = 0;
};

class SumMemento : public fake_MementoWriteNoop {
 public:
  using fake_MementoWriteNoop::MakeWriteListPrim;
  bool NeedsDeletion() override { return false; }
  cls_WriteListPrim<double>* MakeWriteListPrim(double*, int) override { return &m_Writer; }
  SumWriter m_Writer;
};

void BM_ExchangeWrite(benchmark::State& state) {
  cow_List<double> list;
  for (int i = 0; i < kCount; ++i) list.Append(i * 0.5);
  cls_xpListDouble const value = cls_xpListDoubleFromCow(list);
  SumMemento memento;
  for (auto _ : state) {
    cls_WriteVisitor visitor(&memento);
    value.DBWrite(visitor);
    benchmark::DoNotOptimize(memento.m_Writer.m_Sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ExchangeWrite)->Unit(benchmark::kMillisecond);

void BM_StdVectorWrite(benchmark::State& state) {
  std::vector<double> values;
  for (int i = 0; i < kCount; ++i) values.push_back(i * 0.5);
  SumMemento memento;
  // Through the interface, as DBWrite reaches it: the compiler may not see
  // the writer's class.
  cls_MementoWrite* backEnd = &memento;
  benchmark::DoNotOptimize(backEnd);
  for (auto _ : state) {
    double tag = 0;
    cls_WriteListPrim<double>* writer = backEnd->MakeWriteListPrim(&tag, 1);
    for (double const& v : values) writer->WriteValue(v);
    benchmark::DoNotOptimize(memento.m_Writer.m_Sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdVectorWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
