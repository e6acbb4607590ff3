#ifndef COW_COW_FIXEDARRAY_H
#define COW_COW_FIXEDARRAY_H

#include <cstdint>
#include <type_traits>

#include "cow/cow_ArrayStorage.h"
#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Representation of a cow_FixedArray: the size and the element storage
// (cow_ArrayStorage: scalars uninitialised, strings empty). Storage is always
// allocated, also for size 0.
template <class T>
struct cow_FixedArrayRep : public mem_AllocationOperators {
  using Storage = cow_ArrayStorage<T>;

  // A negative n fails with std::bad_alloc.
  explicit cow_FixedArrayRep(int n) : m_Size(n), m_Data(Storage::Allocate(n)) {}
  cow_FixedArrayRep(cow_FixedArrayRep const& o) : m_Size(o.m_Size), m_Data(Storage::CopyOf(o.m_Data, o.m_Size)) {}
  // The copy is made before the old storage goes: a failure leaves this
  // representation as it was.
  cow_FixedArrayRep& operator=(cow_FixedArrayRep const& o) {
    if (this == &o) return *this;
    T* data = Storage::CopyOf(o.m_Data, o.m_Size);
    Storage::Release(m_Data);
    m_Data = data;
    m_Size = o.m_Size;
    return *this;
  }
  ~cow_FixedArrayRep() { Storage::Release(m_Data); }

  // Equal sizes and equal elements at every index (a floating-point NaN
  // equals nothing, itself included; strings compare their texts).
  bool operator==(cow_FixedArrayRep const& o) const {
    if (m_Size != o.m_Size) return false;
    for (int32_t i = 0; i < m_Size; ++i)
      if (!(m_Data[i] == o.m_Data[i])) return false;
    return true;
  }
  bool operator!=(cow_FixedArrayRep const& o) const { return !(*this == o); }

  int32_t m_Size;
  T* m_Data;
};

// Copy-on-write array whose size is fixed when it is made. Copies share the
// representation; the first write through one gives it a copy of all
// elements. Element access is not range-tested. Reading goes through
// ConstGet(), which never copies.
template <class T>
class cow_FixedArray : public cow_COW<cow_FixedArrayRep<T>, cow_Direct<cow_FixedArrayRep<T>>> {
 public:
  using Rep = cow_FixedArrayRep<T>;
  using Base = cow_COW<Rep, cow_Direct<Rep>>;

  // Ten elements, all zero.
  cow_FixedArray()
    requires(std::is_same_v<T, int> || std::is_same_v<T, double>)
      : Base(static_cast<Rep*>(nullptr)) {
    Base::operator=(new Rep(10));  // the empty holder is exclusive: adopting allocates nothing
    for (int32_t i = 0; i < 10; ++i) this->GetPtr()->m_Data[i] = T();
  }
  // n elements (n >= 0), each set to fill.
  cow_FixedArray(int n, T const& fill) : Base(static_cast<Rep*>(nullptr)) {
    Base::operator=(new Rep(n));  // the empty holder is exclusive: adopting allocates nothing
    for (int32_t i = 0; i < n; ++i) (*this)[i] = fill;
  }
  cow_FixedArray(cow_FixedArray const& o) noexcept = default;
  cow_FixedArray& operator=(cow_FixedArray const& o) noexcept {
    Base::operator=(o);
    return *this;
  }
  ~cow_FixedArray() = default;

  // Compares the elements, also of two arrays sharing one representation.
  bool operator==(cow_FixedArray const& o) const { return this->ConstGet() == o.ConstGet(); }
  bool operator!=(cow_FixedArray const& o) const { return this->ConstGet() != o.ConstGet(); }

  // Writing access: unshares first.
  T& operator[](int i) { return this->Get().m_Data[i]; }
};

// kind and api are "extern template" and PLINTOR_API here, "template" and
// nothing where the impl/ source defines the instances.
#define COW_FIXEDARRAY_INSTANCE(kind, api, T)                                      \
  kind class api cow_CountedHld<cow_FixedArrayRep<T>>;                         \
  kind class api cow_COW<cow_FixedArrayRep<T>, cow_Direct<cow_FixedArrayRep<T>>>;        \
  kind struct api cow_FixedArrayRep<T>;                                        \
  kind class api cow_FixedArray<T>;

COW_FIXEDARRAY_INSTANCE(extern template, PLINTOR_API, int)
COW_FIXEDARRAY_INSTANCE(extern template, PLINTOR_API, float)
COW_FIXEDARRAY_INSTANCE(extern template, PLINTOR_API, double)
COW_FIXEDARRAY_INSTANCE(extern template, PLINTOR_API, cow_String)

#endif
