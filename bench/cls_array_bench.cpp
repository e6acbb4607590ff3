// The persistent block array of double against std::vector and std::deque
// over 1,000,000 elements: appending, reading back through Get and
// ConstGet in order, and a cross-block pattern that reaches another block
// at every step. The array runs in memory and attached to an agent that
// stores nothing, so that the attached figures show the block traffic's
// own cost.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "cls/cls_ArrayPrim.h"
#include "cls/cls_WriteVisitor.h"
#include "plintor_bench_main.h"
#include "tests/support/fake_backend.h"

namespace {

constexpr int kCount = 1000000;

// Stores nothing, reads nothing; claims the length it is given.
class NoopAgent : public cls_AgentListPrim<double> {
 public:
  explicit NoopAgent(int size) : m_Size(size) {}
  int Size() override { return m_Size; }
  int SizeAtAttach() override { return m_Size; }
  bool IsStale() override { return false; }
  void EndFlush() override {}
  void WriteBlock(int, int, double const* values) override { benchmark::DoNotOptimize(values); }
  int ReadBlock(int, int count, double* buffer) override {
    benchmark::DoNotOptimize(buffer);
    return count;
  }
  void Attach() override { ++m_Shares; }
  void Detach() override { --m_Shares; }
  bool IsShared() override { return m_Shares > 0; }
  int IsReadOnly() override { return 0; }
  void SetOwner(cls_PC*) override {}

 private:
  int m_Size;
  int m_Shares = 0;
};

class NoopMemento : public fake_MementoWriteNoop {
 public:
  explicit NoopMemento(int size) : m_Size(size) {}
  using fake_MementoWriteNoop::MakeAgentListPrim;
  cls_AgentListPrim<double>* MakeAgentListPrim(double*, int) override { return new NoopAgent(m_Size); }

 private:
  int m_Size;
};

// Attaches the array to a no-op agent claiming size elements (an empty
// array takes that length).
void AttachNoop(cls_ArrayPrim<double>& a, int size) {
  cls_WriteVisitor v(new NoopMemento(size));
  a.DBWrite(v);
}

struct ArrayPrimMem {
  cls_ArrayPrim<double> m_A;
  void Fill(int n) {
    for (int i = 0; i < n; ++i) m_A.Append(i);
  }
  void Append(double x) { m_A.Append(x); }
  double& Get(int i) { return m_A.Get(i); }
  double ConstGet(int i) const { return m_A.ConstGet(i); }
};

struct ArrayPrimAttached : ArrayPrimMem {
  ArrayPrimAttached() { AttachNoop(m_A, 0); }
  // Attached arrays are filled through the agent: the array takes the
  // agent's length.
  void Fill(int n) {
    cls_ArrayPrim<double> fresh;
    AttachNoop(fresh, n);
    m_A = fresh;
  }
};

template <class C>
struct Std {
  C m_C;
  void Fill(int n) {
    for (int i = 0; i < n; ++i) m_C.push_back(i);
  }
  void Append(double x) { m_C.push_back(x); }
  double& Get(int i) { return m_C[i]; }
  double ConstGet(int i) const { return m_C[i]; }
};
using StdVector = Std<std::vector<double>>;
using StdDeque = Std<std::deque<double>>;

template <class C>
void Append(benchmark::State& state) {
  for (auto _ : state) {
    C c;
    for (int i = 0; i < kCount; ++i) c.Append(i);
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Every element in order, through Get (adding 1) or through ConstGet.
struct Writing {
  template <class C>
  static void Touch(C& c, int i, double&) {
    c.Get(i) += 1.0;
  }
};
struct Reading {
  template <class C>
  static void Touch(C& c, int i, double& sum) {
    sum += c.ConstGet(i);
  }
};

template <class C, class Access>
void Sequential(benchmark::State& state) {
  C c;
  c.Fill(kCount);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kCount; ++i) Access::Touch(c, i, sum);
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Steps of 2049 elements, wrapping: every read lands in another block.
template <class C>
void CrossBlock(benchmark::State& state) {
  C c;
  c.Fill(kCount);
  constexpr int kSteps = 100000;
  for (auto _ : state) {
    double sum = 0;
    int i = 0;
    for (int s = 0; s < kSteps; ++s) {
      sum += c.ConstGet(i);
      i += 2049;
      if (i >= kCount) i -= kCount;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

#define PLINTOR_ARRAY_BENCH(C)                                       \
  BENCHMARK_TEMPLATE(Append, C)->Unit(benchmark::kMillisecond);      \
  BENCHMARK_TEMPLATE(Sequential, C, Writing)->Unit(benchmark::kMillisecond); \
  BENCHMARK_TEMPLATE(Sequential, C, Reading)->Unit(benchmark::kMillisecond); \
  BENCHMARK_TEMPLATE(CrossBlock, C)->Unit(benchmark::kMillisecond)

PLINTOR_ARRAY_BENCH(ArrayPrimMem);
PLINTOR_ARRAY_BENCH(ArrayPrimAttached);
PLINTOR_ARRAY_BENCH(StdVector);
PLINTOR_ARRAY_BENCH(StdDeque);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
