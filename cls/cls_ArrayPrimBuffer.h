#ifndef CLS_CLS_ARRAYPRIMBUFFER_H
#define CLS_CLS_ARRAYPRIMBUFFER_H

#include "cls/cls_ArrayPrimBufferImpl.h"
#include "cow/cow_String.h"

// Handle to one block of a persistent array (cls_ArrayPrimBufferImpl).
// Copies share the block and see each other's changes: sharing is not
// copy-on-write. A handle always refers to a block. The share count is a
// plain integer: a block and its handles are used by one thread at a time.
template <class T>
class cls_ArrayPrimBuffer {
 public:
  typedef cls_ArrayPrimBufferImpl<T> Impl;
  static constexpr int Length = Impl::Length;

  // The first index of the block that holds element i.
  static constexpr int BlockStart(int i) { return i & ~(Length - 1); }
  // Element i's place in its block.
  static constexpr int BlockOffset(int i) { return i & (Length - 1); }

  // A new block: not dirty, share count 1.
  cls_ArrayPrimBuffer() : m_Impl(new Impl) {}
  cls_ArrayPrimBuffer(cls_ArrayPrimBuffer const& o) noexcept : m_Impl(o.m_Impl) { ++m_Impl->m_Count; }
  cls_ArrayPrimBuffer& operator=(cls_ArrayPrimBuffer const& o) noexcept {
    if (m_Impl == o.m_Impl) return *this;
    Release();
    m_Impl = o.m_Impl;
    ++m_Impl->m_Count;
    return *this;
  }
  ~cls_ArrayPrimBuffer() { Release(); }

  void SetDirty() const { m_Impl->m_Dirty = true; }
  void ClearDirty() const { m_Impl->m_Dirty = false; }
  bool IsDirty() const { return m_Impl->m_Dirty; }

  // The block's first element.
  T* Data() { return m_Impl->m_Data; }
  T const* Data() const { return m_Impl->m_Data; }

  // Handles sharing the block.
  int ShareCount() const { return m_Impl->m_Count; }

 private:
  void Release() noexcept {
    if (--m_Impl->m_Count == 0) Destroy(m_Impl);
  }
  // Out of line: where two handles of one block go in a row, g++ 12 cannot
  // see that the first leaves a share and warns of a use after free.
  [[gnu::noinline]] static void Destroy(Impl* impl) noexcept { delete impl; }

  Impl* m_Impl;
};

// The storage agent is handed one byte per bool element.
static_assert(sizeof(bool) == 1, "a bool block holds one byte per element");

#endif
