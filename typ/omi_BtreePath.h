#ifndef TYP_OMI_BTREEPATH_H
#define TYP_OMI_BTREEPATH_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "vessik/mem_Alloc.h"

// The path a tree iterator keeps from the root to its current position: a
// stack of pointer-like entries whose first kInline entries live inside the
// object, so a walk of a tree no deeper than that allocates nothing. A
// deeper path moves to a heap block from the core library's allocator,
// doubled each time it fills. The trees rebalance with single rotations, so
// no depth bound holds for them: the stack grows as far as a path goes.
//
// Growth that cannot get memory throws std::bad_alloc and leaves the stack
// as it was; so does a copy assignment.
template <class T>
class omi_BtreePath {
  static_assert(std::is_trivially_copyable_v<T>, "path entries are copied as bytes");

 public:
  // Entries held without allocating: the paths of trees of a few thousand
  // keys (a path of a million randomly inserted keys is about 25 long, and
  // then costs one block per walk, not per step).
  static constexpr size_t kInline = 16;

  omi_BtreePath() noexcept : m_Items(m_Inline), m_Size(0), m_Capacity(kInline) {}
  omi_BtreePath(omi_BtreePath const& o) : m_Items(m_Inline), m_Size(0), m_Capacity(kInline) {
    Reserve(o.m_Size);
    CopyEntries(o);
  }
  omi_BtreePath& operator=(omi_BtreePath const& o) {
    if (this != &o) {
      Reserve(o.m_Size);
      CopyEntries(o);
    }
    return *this;
  }
  ~omi_BtreePath() {
    if (m_Items != m_Inline) mem_Free(m_Items);
  }

  bool IsEmpty() const noexcept { return m_Size == 0; }
  size_t Size() const noexcept { return m_Size; }
  // The stack must not be empty.
  T Top() const noexcept { return m_Items[m_Size - 1]; }
  void Push(T entry) {
    if (m_Size == m_Capacity) Grow(m_Size + 1);
    m_Items[m_Size++] = entry;
  }
  // The stack must not be empty.
  void Pop() noexcept { --m_Size; }
  void Clear() noexcept { m_Size = 0; }
  // Drops the entries above the first size ones; size is at most Size().
  void Truncate(size_t size) noexcept { m_Size = size; }
  // Room for size entries without further allocation.
  void Reserve(size_t size) {
    if (size > m_Capacity) Grow(size);
  }

 private:
  void CopyEntries(omi_BtreePath const& o) noexcept {
    for (size_t i = 0; i < o.m_Size; ++i) m_Items[i] = o.m_Items[i];
    m_Size = o.m_Size;
  }
  // Capacity at least size and at least twice the current one.
  void Grow(size_t size) {
    size_t capacity = m_Capacity * 2;
    if (capacity < size) capacity = size;
    if (capacity > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    T* items = static_cast<T*>(mem_OperatorNewThrow(capacity * sizeof(T)));
    for (size_t i = 0; i < m_Size; ++i) items[i] = m_Items[i];
    if (m_Items != m_Inline) mem_Free(m_Items);
    m_Items = items;
    m_Capacity = capacity;
  }

  T* m_Items;  // m_Inline or the heap block
  size_t m_Size;
  size_t m_Capacity;
  T m_Inline[kInline];
};

#endif
