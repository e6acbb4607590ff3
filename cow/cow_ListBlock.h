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
//
// The lists make their blocks with New: header and cells in one allocation,
// the cells right behind the header (CellsOf). A block made with the
// constructor has its cells apart. Either is released with delete.
template <class T>
class cow_ListBlock {
 public:
  // count raw cells apart from the block; the share count starts at 1.
  explicit cow_ListBlock(int count);
  // Frees the cells when they are apart from the block.
  ~cow_ListBlock();
  cow_ListBlock(cow_ListBlock const&) = delete;
  cow_ListBlock& operator=(cow_ListBlock const&) = delete;

  // A block with count raw cells behind its header; the share count starts
  // at 1.
  static cow_ListBlock* New(int count) {
    void* memory = mem_OperatorNewThrow(CellsOffset() + static_cast<size_t>(count) * sizeof(T));
    return ::new (memory) cow_ListBlock();
  }
  // The cells of a block made by New, found without reading its header.
  static T* CellsOf(cow_ListBlock* block) noexcept {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(block) + CellsOffset());
  }

  T& Get(int i);
  T const& ConstGet(int i) const;
  T* Items() const noexcept { return m_Items; }

  static void* operator new(size_t size) { return mem_OperatorNewTinyThrow(size); }
  static void operator delete(void* p) noexcept { mem_Free(p); }

 private:
  friend class cow_List<T>;
  friend struct cow_ListProbe;

  // The header of a block made by New, over memory that holds its cells.
  cow_ListBlock() noexcept : m_RefCount(1), m_CellsApart(false), m_Items(CellsOf(this)) {}
  // Where the cells start behind the header: its size rounded up to the
  // cells' alignment.
  static constexpr size_t CellsOffset() noexcept {
    return (sizeof(cow_ListBlock) + alignof(T) - 1) / alignof(T) * alignof(T);
  }

  int32_t m_RefCount;
  // Set by the constructor, whose cells are an allocation of their own; it
  // sits in the room before m_Items, which the header had anyway.
  bool m_CellsApart;
  T* m_Items;
};

template <class T>
cow_ListBlock<T>::cow_ListBlock(int count) : m_RefCount(1), m_CellsApart(true), m_Items(nullptr) {
  m_Items = static_cast<T*>(mem_OperatorNewThrow(static_cast<size_t>(count) * sizeof(T)));
}

template <class T>
cow_ListBlock<T>::~cow_ListBlock() {
  if (m_CellsApart) mem_Free(m_Items);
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
