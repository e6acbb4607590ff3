#ifndef COW_COW_2DARRAY_H
#define COW_COW_2DARRAY_H

#include <cstdint>

#include "cow/cow_ArrayStorage.h"
#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Representation of a cow_2DArray, read directly by other code: rows,
// columns and the elements row by row, element (i, j) at m_Data[m_Cols * i + j].
// There is no storage (null) when either dimension is 0.
template <class T>
struct cow_2DArrayRep : public mem_AllocationOperators {
  using Storage = cow_ArrayStorage<T>;

  // A negative dimension, or more than 2^31 - 1 elements, fails with
  // std::bad_alloc.
  cow_2DArrayRep(int rows, int cols) : m_Rows(rows), m_Cols(cols), m_Data(Allocate(rows, cols)) {}
  cow_2DArrayRep(cow_2DArrayRep const& o) : m_Rows(o.m_Rows), m_Cols(o.m_Cols), m_Data(CopyOf(o)) {}
  // The copy is made before the old storage goes: a failure leaves this
  // representation as it was.
  cow_2DArrayRep& operator=(cow_2DArrayRep const& o) {
    if (this == &o) return *this;
    T* data = CopyOf(o);
    Storage::Release(m_Data);
    m_Data = data;
    m_Rows = o.m_Rows;
    m_Cols = o.m_Cols;
    return *this;
  }
  ~cow_2DArrayRep() { Storage::Release(m_Data); }

  int32_t m_Rows;
  int32_t m_Cols;
  T* m_Data;

 private:
  static T* Allocate(int rows, int cols) {
    if (rows < 0 || cols < 0) throw std::bad_alloc();
    return rows && cols ? Storage::Allocate(int64_t(rows) * cols) : nullptr;
  }
  static T* CopyOf(cow_2DArrayRep const& o) {
    return o.m_Data ? Storage::CopyOf(o.m_Data, int64_t(o.m_Rows) * o.m_Cols) : nullptr;
  }
};

// Copy-on-write two-dimensional array stored row by row. Copies share the
// representation; the first write through one gives it a copy of all
// elements. Element access is not range-tested.
template <class T>
class cow_2DArray : public cow_COW<cow_2DArrayRep<T>, cow_Direct<cow_2DArrayRep<T>>> {
 public:
  using Rep = cow_2DArrayRep<T>;
  using Base = cow_COW<Rep, cow_Direct<Rep>>;

  // Scalar elements are not initialised; strings are empty.
  cow_2DArray(int rows, int cols) : Base(static_cast<Rep*>(nullptr)) {
    Base::operator=(new Rep(rows, cols));  // the empty holder is exclusive: adopting allocates nothing
  }
  // Every element set to fill.
  cow_2DArray(int rows, int cols, T const& fill) : cow_2DArray(rows, cols) {
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) (*this)(i, j) = fill;
  }
  cow_2DArray(cow_2DArray const& o) noexcept = default;
  cow_2DArray& operator=(cow_2DArray const& o) noexcept {
    Base::operator=(o);
    return *this;
  }
  ~cow_2DArray() = default;

  // Writing access: unshares first.
  T& operator()(int i, int j) {
    Rep& rep = this->Get();
    return rep.m_Data[rep.m_Cols * i + j];
  }
  // Reading access: never unshares.
  T const& operator()(int i, int j) const {
    Rep const& rep = this->ConstGet();
    return rep.m_Data[rep.m_Cols * i + j];
  }
  int NumRows() const noexcept { return this->ConstGet().m_Rows; }
  int NumCols() const noexcept { return this->ConstGet().m_Cols; }
};

// kind and api are "extern template" and PLINTOR_API here, "template" and
// nothing where the impl/ source defines the instances.
#define COW_2DARRAY_INSTANCE(kind, api, T)                                      \
  kind class api cow_CountedHld<cow_2DArrayRep<T>>;                         \
  kind class api cow_COW<cow_2DArrayRep<T>, cow_Direct<cow_2DArrayRep<T>>>;        \
  kind struct api cow_2DArrayRep<T>;                                        \
  kind class api cow_2DArray<T>;

COW_2DARRAY_INSTANCE(extern template, PLINTOR_API, int)
COW_2DARRAY_INSTANCE(extern template, PLINTOR_API, float)
COW_2DARRAY_INSTANCE(extern template, PLINTOR_API, double)
COW_2DARRAY_INSTANCE(extern template, PLINTOR_API, cow_String)

#endif
