#ifndef MRM_IMPL_MRM_GROWARRAY_H
#define MRM_IMPL_MRM_GROWARRAY_H

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "typ/mem_AllocationOperators.h"
#include "vessik/mem_Alloc.h"

// The memory resource manager's growable array. Storage comes from the core
// library's allocator and grows by doubling from a minimum of 16 elements; it
// never shrinks except by assignment. Elements are copied, constructed and
// destroyed as their type does, so plain values cost a word copy and the
// pool-use records, which own arrays of their own, are built and released
// once each. Indexes out of range are a caller's fault and are asserted.
//
// A failed allocation (std::bad_alloc) leaves the array as it was. Elements
// must move without throwing: growing relocates them.
template <class T>
class mrm_GrowArray : public mem_AllocationOperators {
  static_assert(std::is_nothrow_move_constructible_v<T>, "growing relocates elements by moving them");

 public:
  mrm_GrowArray() : m_Count(0), m_Capacity(0), m_Elements(nullptr) {}
  mrm_GrowArray(mrm_GrowArray const& other) : mrm_GrowArray() { *this = other; }
  mrm_GrowArray(mrm_GrowArray&& other) noexcept
      : m_Count(other.m_Count), m_Capacity(other.m_Capacity), m_Elements(other.m_Elements) {
    other.m_Count = 0;
    other.m_Capacity = 0;
    other.m_Elements = nullptr;
  }
  // Takes the source's elements; when they do not fit the storage, the
  // storage is replaced by room for exactly the source's count.
  mrm_GrowArray& operator=(mrm_GrowArray const& other);
  mrm_GrowArray& operator=(mrm_GrowArray&& other) noexcept {
    if (this != &other) {
      Release();
      std::swap(m_Count, other.m_Count);
      std::swap(m_Capacity, other.m_Capacity);
      std::swap(m_Elements, other.m_Elements);
    }
    return *this;
  }
  ~mrm_GrowArray() { Release(); }

  int Count() const { return m_Count; }
  int Capacity() const { return m_Capacity; }

  // New storage of max(n, 16) elements (never less than the count).
  void Reserve(int n);
  void EnsureCapacity(int n) {
    if (n > m_Capacity) Reserve(n);
  }
  void Append(T const& x) {
    if (m_Count == m_Capacity) return AppendGrowing(x);
    ::new (static_cast<void*>(m_Elements + m_Count)) T(x);
    ++m_Count;
  }
  void Append(T&& x) {
    if (m_Count == m_Capacity) return AppendGrowing(std::move(x));
    ::new (static_cast<void*>(m_Elements + m_Count)) T(std::move(x));
    ++m_Count;
  }
  // Count becomes n: new slots hold T(), slots cut off are destroyed.
  void SetCount(int n);
  // SetCount with n, then x in every slot from the old count up to n.
  void Fill(int n, T const& x);
  // SetCount with n, then the n source elements.
  void Assign(int n, T const* source);
  // The count, and the elements copied into target.
  void CopyOut(int& n, T* target) const;
  // Moves the elements after i one place down and drops the last.
  void RemoveAt(int i);
  // Destroys the elements from n on.
  void Truncate(int n);

  T& At(int i) {
    assert(i >= 0 && i < m_Count);
    return m_Elements[i];
  }
  T const& At(int i) const {
    assert(i >= 0 && i < m_Count);
    return m_Elements[i];
  }
  T& Last() { return At(m_Count - 1); }
  T const& Last() const { return At(m_Count - 1); }
  void RemoveLast() { Truncate(m_Count - 1); }

  // Equal counts and pairwise equal elements.
  bool operator==(mrm_GrowArray const& other) const;

 private:
  // Append when the storage is full; kept out of line so that the common
  // case stays small.
  template <class X>
  __attribute__((noinline, cold)) void AppendGrowing(X&& x);
  static T* Allocate(int n);
  // Moves the elements into fresh storage of the given capacity, which
  // becomes this array's.
  void Relocate(T* fresh, int capacity);
  void DestroyFrom(int n);
  void Release();
  // The capacity that doubling leads to, capped at the largest int.
  int GrownCapacity() const { return m_Capacity > INT_MAX / 2 ? INT_MAX : 2 * m_Capacity; }

  int m_Count;
  int m_Capacity;
  T* m_Elements;
};

template <class T>
T* mrm_GrowArray<T>::Allocate(int n) {
  if (size_t(n) > size_t(-1) / sizeof(T)) throw std::bad_alloc();
  return static_cast<T*>(mem_OperatorNewThrow(size_t(n) * sizeof(T)));
}

template <class T>
void mrm_GrowArray<T>::Relocate(T* fresh, int capacity) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    if (m_Count > 0) {
      std::memcpy(static_cast<void*>(fresh), static_cast<void const*>(m_Elements), size_t(m_Count) * sizeof(T));
    }
  } else {
    for (int i = 0; i < m_Count; ++i) {
      ::new (static_cast<void*>(fresh + i)) T(std::move(m_Elements[i]));
      m_Elements[i].~T();
    }
  }
  mem_Free(m_Elements);
  m_Elements = fresh;
  m_Capacity = capacity;
}

template <class T>
void mrm_GrowArray<T>::DestroyFrom(int n) {
  for (int i = n; i < m_Count; ++i) m_Elements[i].~T();
  m_Count = n;
}

template <class T>
void mrm_GrowArray<T>::Release() {
  DestroyFrom(0);
  mem_Free(m_Elements);
  m_Elements = nullptr;
  m_Capacity = 0;
}

template <class T>
void mrm_GrowArray<T>::Reserve(int n) {
  int capacity = n < 16 ? 16 : n;
  if (capacity < m_Count) capacity = m_Count;
  Relocate(Allocate(capacity), capacity);
}

template <class T>
template <class X>
void mrm_GrowArray<T>::AppendGrowing(X&& x) {
  // The new element is made before the old storage goes: x may be one of
  // its elements.
  int const capacity = GrownCapacity() < 16 ? 16 : GrownCapacity();
  T* fresh = Allocate(capacity);
  try {
    ::new (static_cast<void*>(fresh + m_Count)) T(std::forward<X>(x));
  } catch (...) {
    mem_Free(fresh);
    throw;
  }
  Relocate(fresh, capacity);
  ++m_Count;
}

template <class T>
void mrm_GrowArray<T>::SetCount(int n) {
  assert(n >= 0);
  if (n <= m_Count) {
    DestroyFrom(n);
    return;
  }
  if (n > m_Capacity) Reserve(n);
  int const before = m_Count;
  try {
    for (; m_Count < n; ++m_Count) ::new (static_cast<void*>(m_Elements + m_Count)) T();
  } catch (...) {
    DestroyFrom(before);
    throw;
  }
}

template <class T>
void mrm_GrowArray<T>::Fill(int n, T const& x) {
  T const value(x);  // x may live in the storage that SetCount replaces
  int const before = m_Count;
  SetCount(n);
  for (int i = before; i < n; ++i) m_Elements[i] = value;
}

template <class T>
void mrm_GrowArray<T>::Assign(int n, T const* source) {
  assert(n >= 0 && (n == 0 || source));
  SetCount(n);
  for (int i = 0; i < n; ++i) m_Elements[i] = source[i];
}

template <class T>
void mrm_GrowArray<T>::CopyOut(int& n, T* target) const {
  n = m_Count;
  for (int i = 0; i < m_Count; ++i) target[i] = m_Elements[i];
}

template <class T>
void mrm_GrowArray<T>::RemoveAt(int i) {
  assert(i >= 0 && i < m_Count);
  for (int j = i; j + 1 < m_Count; ++j) m_Elements[j] = std::move(m_Elements[j + 1]);
  RemoveLast();
}

template <class T>
void mrm_GrowArray<T>::Truncate(int n) {
  assert(n >= 0 && n <= m_Count);
  DestroyFrom(n);
}

template <class T>
mrm_GrowArray<T>& mrm_GrowArray<T>::operator=(mrm_GrowArray const& other) {
  if (this == &other) return *this;
  int const n = other.m_Count;
  if constexpr (std::is_trivially_copyable_v<T>) {
    if (n < m_Capacity) {
      for (int i = 0; i < n; ++i) m_Elements[i] = other.m_Elements[i];
      m_Count = n;
      return *this;
    }
  }
  // The copies are made in fresh storage first, so a failure leaves this
  // array as it was.
  T* fresh = n > 0 ? Allocate(n) : nullptr;
  int built = 0;
  try {
    for (; built < n; ++built) ::new (static_cast<void*>(fresh + built)) T(other.m_Elements[built]);
  } catch (...) {
    while (built > 0) fresh[--built].~T();
    mem_Free(fresh);
    throw;
  }
  DestroyFrom(0);
  if (n >= m_Capacity) {
    mem_Free(m_Elements);
    m_Elements = fresh;
    m_Capacity = n;
  } else {
    for (int i = 0; i < n; ++i) {
      ::new (static_cast<void*>(m_Elements + i)) T(std::move(fresh[i]));
      fresh[i].~T();
    }
    mem_Free(fresh);
  }
  m_Count = n;
  return *this;
}

template <class T>
bool mrm_GrowArray<T>::operator==(mrm_GrowArray const& other) const {
  if (m_Count != other.m_Count) return false;
  for (int i = 0; i < m_Count; ++i) {
    if (!(m_Elements[i] == other.m_Elements[i])) return false;
  }
  return true;
}

#endif
