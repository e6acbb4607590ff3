// Writing a class of ten fields through its DBWrite (write visitor, base
// part and memento) against the same ten values sent straight to the
// memento by a loop of virtual calls. The memento appends to a byte buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "cls/cls_Uid.h"
#include "cls/cls_WriteVisitor.h"
#include "tests/support/fake_backend.h"

namespace {

// Appends each value's bytes; kept by the benchmark, so it answers false.
class BufferMemento : public fake_MementoWriteNoop {
 public:
  using fake_MementoWriteNoop::Write;
  // Nothing here is allocated per write, and the memento is a local of the benchmark function,
  // which outlives the visitors built on it.
  bool NeedsDeletion() override { return false; }
  // Answers with itself whatever number and uid it is given, so a base part written through the
  // result lands in the same m_Bytes.
  cls_MementoWrite* MakeBaseWriteObj(unsigned, cls_Uid const&) override { return this; }
  // Stores Length() characters with neither a terminator nor a length, so the record can't be
  // split again without knowing the text's size.
  void Write(cls_FieldHandle const& f, cow_String const& v) override { Append(f, v.c_str(), v.Length()); }
  void Write(cls_FieldHandle const& f, double const& v) override { Append(f, &v, sizeof v); }
  void Write(cls_FieldHandle const& f, float const& v) override { Append(f, &v, sizeof v); }
  void Write(cls_FieldHandle const& f, unsigned int const& v) override { Append(f, &v, sizeof v); }
  void Write(cls_FieldHandle const& f, int const& v) override { Append(f, &v, sizeof v); }
  void Write(cls_FieldHandle const& f, bool const& v) override { Append(f, &v, sizeof v); }
  void WriteEnum(cls_FieldHandle const& f, int const& v) override { Append(f, &v, sizeof v); }

  // Cleared at the start of each iteration. clear() keeps the capacity, so once the first pass has
  // grown the buffer, later passes append without allocating.
  std::vector<unsigned char> m_Bytes;

 private:
  // One record is the 4-byte id followed by n raw bytes in host order, without padding or a type
  // tag. A double therefore takes 4 + 8 = 12 bytes.
  void Append(cls_FieldHandle const& f, void const* p, size_t n) {
    int32_t id = f.GetId();
    auto const* b = static_cast<unsigned char const*>(p);
    m_Bytes.insert(m_Bytes.end(), reinterpret_cast<unsigned char const*>(&id),
                   reinterpret_cast<unsigned char const*>(&id) + sizeof id);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
  }
};

enum Mode { ModeA, ModeB };

struct TenBase {
  cls_Uid m_Uid;
  int m_A = 1;
  void DBWrite(cls_WriteVisitor const& v, cls_FieldHandle const* f) const {
    // A false answer skips this part entirely; no field is written after it.
    if (!v.StartWrite(0x7101, m_Uid)) return;
    v.Write(f[0], m_A);
  }
};

struct Ten : TenBase {
  cls_Uid m_OwnUid;
  double m_B = 2.5;
  float m_C = 3.5f;
  unsigned m_D = 4;
  int m_E = -5;
  bool m_F = true;
  cow_String m_G = "seven";
  Mode m_H = ModeB;
  double m_I = 9.0;
  int m_J = 10;

  void DBWrite(cls_WriteVisitor const& v, cls_FieldHandle const* f) const {
    // This test comes before the base part, so a refusal here leaves out the TenBase field as
    // well.
    if (!v.StartWrite(0x7102, m_OwnUid)) return;
    {
      // The inner block ends the base visitor's life before the first own field is written through
      // v.
      cls_WriteVisitor base(v, 0x7101);
      // The whole handle array is passed on: the base uses f[0], and the fields of Ten start at
      // f[1].
      TenBase::DBWrite(base, f);
    }
    v.Write(f[1], m_B);
    v.Write(f[2], m_C);
    v.Write(f[3], m_D);
    v.Write(f[4], m_E);
    v.Write(f[5], m_F);
    v.Write(f[6], m_G);
    v.Write(f[7], m_H);
    v.Write(f[8], m_I);
    v.Write(f[9], m_J);
  }
  // Sends the same values in the same order as DBWrite, but with no StartWrite and no visitor
  // objects, so the gap between the two timings is the visitor's cost.
  void Direct(cls_MementoWrite& m, cls_FieldHandle const* f) const {
    m.Write(f[0], m_A);
    m.Write(f[1], m_B);
    m.Write(f[2], m_C);
    m.Write(f[3], m_D);
    m.Write(f[4], m_E);
    m.Write(f[5], m_F);
    m.Write(f[6], m_G);
    // WriteEnum takes an int, so the enumerator is converted first; ModeB goes out as 1.
    int h = m_H;
    m.WriteEnum(f[7], h);
    m.Write(f[8], m_I);
    m.Write(f[9], m_J);
  }
};

// The table is built on the first call and then shared. Each id equals its index, so f[7] carries
// id 7.
cls_FieldHandle const* Fields() {
  static cls_FieldHandle const fields[10] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4},
                                             {"f", 5}, {"g", 6}, {"h", 7}, {"i", 8}, {"j", 9}};
  return fields;
}

void BM_DBWrite(benchmark::State& state) {
  BufferMemento memento;
  Ten object;
  cls_FieldHandle const* f = Fields();
  for (auto _ : state) {
    memento.m_Bytes.clear();
    // The root visitor is made and destroyed inside the loop, so its lifetime is part of the
    // measured time.
    cls_WriteVisitor root(&memento);
    object.DBWrite(root, f);
    benchmark::DoNotOptimize(memento.m_Bytes.data());
  }
}
BENCHMARK(BM_DBWrite);

void BM_DirectVirtualCalls(benchmark::State& state) {
  BufferMemento memento;
  cls_MementoWrite& m = memento;
  Ten object;
  cls_FieldHandle const* f = Fields();
  for (auto _ : state) {
    memento.m_Bytes.clear();
    object.Direct(m, f);
    benchmark::DoNotOptimize(memento.m_Bytes.data());
  }
}
BENCHMARK(BM_DirectVirtualCalls);

}  // namespace

BENCHMARK_MAIN();
