#ifndef COW_COW_LISTBLOCK_H
#define COW_COW_LISTBLOCK_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "vessik/mem_Alloc.h"

template <class T>
class cow_List;

// One block of a cow_List: raw storage for a fixed number of cells and the
// number of slot tables that point at it. The block neither constructs nor
// destroys elements; the lists that hold it do. Its exported instances are
// declared with the list's (cow_ListIter.h).
template <class T>
class cow_ListBlock {
 public:
  // count raw cells; the share count starts at 1.
  explicit cow_ListBlock(int count);
  // Frees the cells only.
  ~cow_ListBlock();
  cow_ListBlock(cow_ListBlock const&) = delete;
  cow_ListBlock& operator=(cow_ListBlock const&) = delete;

  T& Get(int i);
  T const& ConstGet(int i) const;
  T* Items() const noexcept { return m_Items; }

  static void* operator new(size_t size) { return mem_OperatorNewTinyThrow(size); }
  static void operator delete(void* p) noexcept { mem_Free(p); }

 private:
  friend class cow_List<T>;
  friend struct cow_ListProbe;

  int32_t m_RefCount;
  T* m_Items;
};

template <class T>
cow_ListBlock<T>::cow_ListBlock(int count) : m_RefCount(1), m_Items(nullptr) {
  m_Items = static_cast<T*>(mem_OperatorNewThrow(static_cast<size_t>(count) * sizeof(T)));
}

template <class T>
cow_ListBlock<T>::~cow_ListBlock() {
  mem_Free(m_Items);
}

template <class T>
T& cow_ListBlock<T>::Get(int i) {
  return m_Items[i];
}

template <class T>
T const& cow_ListBlock<T>::ConstGet(int i) const {
  return m_Items[i];
}


#endif
