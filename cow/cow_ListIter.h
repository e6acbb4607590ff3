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
    return position < m_End ? m_List.m_Slots[position >> m_List.m_Shift]->Items() : nullptr;
  }

  cow_List<T> m_List;
  T* m_BlockItems;
  int32_t m_End;
  int32_t m_BlockSize;
  int32_t m_Index;
  int32_t m_IndexInBlock;
};

template <class T>
cow_ListIter<T>::cow_ListIter(cow_List<T> const& list)
    : m_List(list),
      m_BlockItems(nullptr),
      m_End(list.m_Offset + list.m_Length),
      m_BlockSize(int32_t(1) << list.m_Shift),
      m_Index(0),
      m_IndexInBlock(0) {
  First();
}

template <class T>
cow_ListIter<T>::~cow_ListIter() = default;

template <class T>
cow_ListIter<T>& cow_ListIter<T>::First() {
  m_Index = m_List.m_Offset;
  m_IndexInBlock = m_Index - ((m_Index >> m_List.m_Shift) << m_List.m_Shift);
  m_BlockItems = BlockAt(m_Index);
  return *this;
}

template <class T>
cow_ListIter<T>& cow_ListIter<T>::Next() {
  ++m_Index;
  if (++m_IndexInBlock == m_BlockSize) {
    m_IndexInBlock = 0;
    m_BlockItems = BlockAt(m_Index);
  }
  return *this;
}

extern template class PLINTOR_API cow_ListIter<int>;
extern template class PLINTOR_API cow_ListIter<unsigned int>;
extern template class PLINTOR_API cow_ListIter<float>;
extern template class PLINTOR_API cow_ListIter<double>;
extern template class PLINTOR_API cow_ListIter<bool>;
extern template class PLINTOR_API cow_ListIter<atr_String>;
extern template class PLINTOR_API cow_ListIter<cow_String>;

#endif
