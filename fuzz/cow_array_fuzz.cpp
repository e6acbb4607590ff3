// cow_FixedArray and cow_2DArray of int and of cow_String against
// std::vector. The first byte picks the array and element type; the rest is
// a program over three arrays that start as copies of one another (so the
// representation is shared): element writes, reads, copies, new arrays and
// comparisons on one of them, after which all three are compared in full
// with their models. A write through one copy must never show in another.

#include <cstdint>
#include <string>
#include <vector>

#include "cow/cow_2DArray.h"
#include "cow/cow_FixedArray.h"
#include "cow/cow_String.h"
#include "fuzz/fuzz_cow_values.h"
#include "fuzz/fuzz_program.h"

namespace {

// A fixed array's model is its element models; a 2-D array's also has its
// column count (rows = size / columns, none when either is 0).
template <class T>
struct ArrayModel {
  std::vector<typename plintor_fuzz_Value<T>::Model> m_Cells;
  int m_Cols = 0;
  int m_Rows = 0;
};

template <class T>
void Check(cow_FixedArray<T> const& a, ArrayModel<T> const& m) {
  auto const& rep = a.ConstGet();
  PLINTOR_FUZZ_CHECK(rep.m_Size == int(m.m_Cells.size()));
  for (int i = 0; i < rep.m_Size; ++i)
    PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(rep.m_Data[i]) == m.m_Cells[size_t(i)]);
}

template <class T>
void Check(cow_2DArray<T> const& a, ArrayModel<T> const& m) {
  PLINTOR_FUZZ_CHECK(a.NumRows() == m.m_Rows && a.NumCols() == m.m_Cols);
  PLINTOR_FUZZ_CHECK((a.ConstGet().m_Data == nullptr) == (m.m_Rows == 0 || m.m_Cols == 0));
  for (int i = 0; i < m.m_Rows; ++i)
    for (int j = 0; j < m.m_Cols; ++j)
      PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(a(i, j)) == m.m_Cells[size_t(i * m.m_Cols + j)]);
}

// The fixed array's equality: same size, elements equal as the list's are
// (strings up to the first NUL).
template <class T>
bool ModelEqual(ArrayModel<T> const& a, ArrayModel<T> const& b) {
  if (a.m_Cells.size() != b.m_Cells.size()) return false;
  for (size_t i = 0; i < a.m_Cells.size(); ++i)
    if (!plintor_fuzz_Value<T>::ListEqual(a.m_Cells[i], b.m_Cells[i])) return false;
  return true;
}

template <class T>
cow_FixedArray<T> MakeFixed(plintor_fuzz_Reader& in, ArrayModel<T>& m) {
  if constexpr (std::is_same_v<T, int>) {
    if (in.Flag()) {
      m.m_Cells.assign(10, 0);
      return cow_FixedArray<T>();
    }
  }
  int const n = int(in.Number(48));
  typename plintor_fuzz_Value<T>::Model fm;
  T const fill = plintor_fuzz_Value<T>::Make(in, fm);
  m.m_Cells.assign(size_t(n), fm);
  return cow_FixedArray<T>(n, fill);
}

template <class T>
cow_2DArray<T> Make2D(plintor_fuzz_Reader& in, ArrayModel<T>& m) {
  m.m_Rows = int(in.Number(12));
  m.m_Cols = int(in.Number(12));
  typename plintor_fuzz_Value<T>::Model fm;
  T const fill = plintor_fuzz_Value<T>::Make(in, fm);
  // Strings start empty without a fill; numbers are not initialised then.
  if (std::is_same_v<T, cow_String> && in.Flag()) {
    m.m_Cells.assign(size_t(m.m_Rows * m.m_Cols), typename plintor_fuzz_Value<T>::Model());
    return cow_2DArray<T>(m.m_Rows, m.m_Cols);
  }
  m.m_Cells.assign(size_t(m.m_Rows * m.m_Cols), fm);
  return cow_2DArray<T>(m.m_Rows, m.m_Cols, fill);
}

template <class T>
T& Writable(cow_FixedArray<T>& a, int i, ArrayModel<T> const&) {
  if (plintor_fuzz_self_check) return const_cast<T&>(a.ConstGet().m_Data[i]);
  return a[i];
}

template <class T>
T& Writable(cow_2DArray<T>& a, int i, ArrayModel<T> const& m) {
  int const r = i / m.m_Cols;
  int const c = i % m.m_Cols;
  if (plintor_fuzz_self_check) return const_cast<T&>(static_cast<cow_2DArray<T> const&>(a)(r, c));
  return a(r, c);
}

template <class A, class T>
void Run(plintor_fuzz_Reader& in, A (*make)(plintor_fuzz_Reader&, ArrayModel<T>&)) {
  ArrayModel<T> models[3];
  A first = make(in, models[0]);
  A arrays[3] = {first, first, first};
  models[1] = models[2] = models[0];
  for (int op = 0; op < 200 && !in.AtEnd(); ++op) {
    int const k = int(in.Byte() % 3);
    ArrayModel<T>& m = models[k];
    int const n = int(m.m_Cells.size());
    switch (in.Byte() % 6) {
      case 0:
      case 1:
      case 2:
        if (n > 0) {
          int const i = int(in.Number(uint64_t(n - 1)));
          plintor_fuzz_Value<T>::Change(in, Writable(arrays[k], i, m), m.m_Cells[size_t(i)]);
        }
        break;
      case 3: {
        int const j = int(in.Byte() % 3);
        if (in.Flag()) {
          arrays[j] = arrays[k];
        } else {
          A copy(arrays[k]);
          arrays[j] = copy;
        }
        models[j] = m;
        break;
      }
      case 4:
        arrays[k] = make(in, m);
        break;
      default:
        if constexpr (std::is_same_v<A, cow_FixedArray<T>>) {
          int const j = int(in.Byte() % 3);
          bool const want = ModelEqual(m, models[j]);
          PLINTOR_FUZZ_CHECK((arrays[k] == arrays[j]) == want);
          PLINTOR_FUZZ_CHECK((arrays[k] != arrays[j]) == !want);
        }
        break;
    }
    for (int j = 0; j < 3; ++j) Check(arrays[j], models[j]);
  }
}

}  // namespace

int plintor_fuzz_cow_array(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  switch (in.Byte() % 4) {
    case 0: Run<cow_FixedArray<int>, int>(in, MakeFixed<int>); break;
    case 1: Run<cow_FixedArray<cow_String>, cow_String>(in, MakeFixed<cow_String>); break;
    case 2: Run<cow_2DArray<int>, int>(in, Make2D<int>); break;
    default: Run<cow_2DArray<cow_String>, cow_String>(in, Make2D<cow_String>); break;
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_cow_array)
