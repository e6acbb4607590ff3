#ifndef COW_COW_LISTITER_H
#define COW_COW_LISTITER_H

#include <cstdint>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// Walks a snapshot of a list: the iterator holds its own share of the list,
// so later writes to the list value are not seen. The usual loop:
//   for (cow_ListIter<T> it(list); it.NotDone(); it.Next()) use(it.CurrentItem());
// CurrentItem is read only while NotDone().
template <class T>
class cow_ListIter {
 public:
  explicit cow_ListIter(cow_List<T> const& list);
  ~cow_ListIter();

  cow_ListIter& First();
  cow_ListIter& Next();
  bool NotDone() const noexcept { return m_Index < m_End; }
  T const& CurrentItem() const noexcept { return m_BlockItems[m_IndexInBlock]; }
  // Index of the current element.
  int ArrayIndex() const noexcept { return m_Index - m_List.m_Offset; }

 private:
  T* BlockAt(int32_t position) const noexcept {
    return position < m_End ? cow_ListBlock<T>::CellsOf(m_List.m_Slots[position >> m_List.m_Shift]) : nullptr;
  }

  cow_List<T> m_List;
  T* m_BlockItems;
  int32_t m_End;
  int32_t m_BlockSize;
  int32_t m_Index;
  int32_t m_IndexInBlock;
};

template <class T>
inline cow_ListIter<T>::cow_ListIter(cow_List<T> const& list)
    : m_List(list),
      m_BlockItems(nullptr),
      m_End(list.m_Offset + list.m_Length),
      m_BlockSize(int32_t(1) << list.m_Shift),
      m_Index(0),
      m_IndexInBlock(0) {
  First();
}

template <class T>
inline cow_ListIter<T>::~cow_ListIter() = default;

template <class T>
inline cow_ListIter<T>& cow_ListIter<T>::First() {
  m_Index = m_List.m_Offset;
  m_IndexInBlock = m_Index - ((m_Index >> m_List.m_Shift) << m_List.m_Shift);
  m_BlockItems = BlockAt(m_Index);
  return *this;
}

template <class T>
inline cow_ListIter<T>& cow_ListIter<T>::Next() {
  ++m_Index;
  if (++m_IndexInBlock == m_BlockSize) {
    m_IndexInBlock = 0;
    m_BlockItems = BlockAt(m_Index);
  }
  return *this;
}

// A list instance with its blocks and iterator. kind and api are
// "extern template" and PLINTOR_API in a header, "template" and nothing where
// an impl/ source defines the instance. The element type comes last and may
// hold commas. The instances are declared here, below the last of the three
// templates, whichever of their headers a source includes first.
#define COW_LIST_INSTANCE(kind, api, ...)     \
  kind class api cow_ListBlock<__VA_ARGS__>; \
  kind class api cow_List<__VA_ARGS__>;      \
  kind class api cow_ListIter<__VA_ARGS__>;

// The exported lists of numbers, flags and the two string types, each
// element type given to X(T); cow/impl/cow_List.cpp defines them.
#define COW_LIST_EXPORTED_ELEMENTS(X) \
  X(int)                              \
  X(unsigned int)                     \
  X(float)                            \
  X(double)                           \
  X(bool)                             \
  X(atr_String)                       \
  X(cow_String)

#define COW_LIST_EXTERN(T) COW_LIST_INSTANCE(extern template, PLINTOR_API, T)
COW_LIST_EXPORTED_ELEMENTS(COW_LIST_EXTERN)
#undef COW_LIST_EXTERN

// Lists of lists. An element is the inner list's own value: copying one
// shares the inner list, and two elements are equal when they are the same
// cell or their inner lists are IsEqual. The list of cow_List<cow_String> is
// compiled where it is used.
COW_LIST_INSTANCE(extern template, PLINTOR_API, cow_List<int>)
COW_LIST_INSTANCE(extern template, PLINTOR_API, cow_List<float>)
COW_LIST_INSTANCE(extern template, PLINTOR_API, cow_List<double>)

#endif
