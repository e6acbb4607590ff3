#ifndef PNT_PNT_BUFFER_H
#define PNT_PNT_BUFFER_H

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "vessik/mem_Alloc.h"

// The printer's double-ended buffer of plain elements: a ring over storage
// from the core library's allocator that doubles when it is full, so a push
// never runs past its storage. Elements are added and taken at both ends;
// memory is allocated only when the buffer grows.
template <class T>
class pnt_Buffer {
  static_assert(std::is_trivially_copyable_v<T>, "pnt_Buffer holds plain elements");

 public:
  // Room for capacity elements before the first growth (at least one).
  explicit pnt_Buffer(size_t capacity)
      : m_Data(nullptr), m_Capacity(capacity ? capacity : 1), m_Head(0), m_Count(0) {
    m_Data = static_cast<T*>(mem_OperatorNewTinyThrow(m_Capacity * sizeof(T)));
  }
  pnt_Buffer(pnt_Buffer const&) = delete;
  pnt_Buffer& operator=(pnt_Buffer const&) = delete;
  ~pnt_Buffer() { mem_Free(m_Data); }

  bool IsEmpty() const { return m_Count == 0; }
  size_t Size() const { return m_Count; }
  size_t Capacity() const { return m_Capacity; }

  void PushBack(T const& value) {
    if (m_Count == m_Capacity) Grow();
    m_Data[Place(m_Count)] = value;
    ++m_Count;
  }
  void PushFront(T const& value) {
    if (m_Count == m_Capacity) Grow();
    m_Head = m_Head ? m_Head - 1 : m_Capacity - 1;
    m_Data[m_Head] = value;
    ++m_Count;
  }
  // The buffer must not be empty for these three.
  T const& PeekFront() const { return m_Data[m_Head]; }
  T PopFront() {
    T value = m_Data[m_Head];
    m_Head = Place(1);
    --m_Count;
    return value;
  }
  T PopBack() {
    --m_Count;
    return m_Data[Place(m_Count)];
  }

  void Clear() {
    m_Head = 0;
    m_Count = 0;
  }

 private:
  // Storage index of the i-th element from the front, i <= capacity.
  size_t Place(size_t i) const {
    size_t at = m_Head + i;
    return at >= m_Capacity ? at - m_Capacity : at;
  }

  void Grow() {
    if (m_Capacity > (size_t(-1) / sizeof(T)) / 2) throw std::bad_alloc();
    size_t capacity = m_Capacity * 2;
    T* data = static_cast<T*>(mem_OperatorNewTinyThrow(capacity * sizeof(T)));
    size_t first = m_Capacity - m_Head < m_Count ? m_Capacity - m_Head : m_Count;
    std::memcpy(data, m_Data + m_Head, first * sizeof(T));
    std::memcpy(data + first, m_Data, (m_Count - first) * sizeof(T));
    mem_Free(m_Data);
    m_Data = data;
    m_Capacity = capacity;
    m_Head = 0;
  }

  T* m_Data;
  size_t m_Capacity;
  size_t m_Head;
  size_t m_Count;
};

#endif
