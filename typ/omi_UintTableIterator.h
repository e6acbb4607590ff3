#ifndef TYP_OMI_UINTTABLEITERATOR_H
#define TYP_OMI_UINTTABLEITERATOR_H

#include <cstdint>
#include <cstdlib>

#include "typ/omi_UintTable.h"
#include "vessik/mem_Alloc.h"

// An entry of a sorted walk: a key and the address of its value's cell.
template <class T>
struct omi_UintTableEntry {
  unsigned m_Key;
  T const* m_Value;
};

// Walks a table it borrows, valid while the table is unchanged. Without a
// compare function it goes in ascending key order, either way. With one, the
// first First sorts the entries with qsort: the function receives pointers
// to two elements of an array of omi_UintTableEntry<T> pointers; that walk
// goes forward only (Last and Prev leave it done) and does not see later
// changes of the table. The iterator is done until First or Last.
template <class T>
class omi_UintTableIterator {
 public:
  typedef int (*CompareFunction)(void const*, void const*);
  typedef omi_UintTableEntry<T> Entry;

  explicit omi_UintTableIterator(omi_UintTable<T> const& table);
  omi_UintTableIterator(omi_UintTable<T> const& table, CompareFunction compare);
  omi_UintTableIterator(omi_UintTableIterator const&) = delete;
  omi_UintTableIterator& operator=(omi_UintTableIterator const&) = delete;
  ~omi_UintTableIterator();

  void First();
  // The iterator must not be done.
  void Next();
  // Moves to the first entry of the next block that exists; false when
  // there is none.
  bool NextBlock();
  void Last();
  void Prev();
  bool PrevBlock();

  bool IsDone() const { return m_Done; }
  unsigned CurrentKey() const { return m_Compare ? m_Sorted[m_Slot]->m_Key : m_BaseKey + m_Cell; }
  T const& CurrentValue() const { return m_Compare ? *m_Sorted[m_Slot]->m_Value : *m_Block->GetCell(m_Cell); }

 private:
  typedef omi_UintTableBlock<T> Block;

  void UseBlock();
  void BuildSorted();

  omi_UintTable<T> const* m_Table;
  unsigned m_Cell;
  unsigned m_BaseKey;
  // The block slot, or in a sorted walk the position in the sorted array.
  int64_t m_Slot;
  Block const* m_Block;
  omi_BlkBitVectTrav* m_Trav;
  bool m_Done;
  CompareFunction m_Compare;
  Entry** m_Sorted;
  int m_SortedCount;
};

template <class T>
omi_UintTableIterator<T>::omi_UintTableIterator(omi_UintTable<T> const& table)
    : omi_UintTableIterator(table, nullptr) {}

template <class T>
omi_UintTableIterator<T>::omi_UintTableIterator(omi_UintTable<T> const& table, CompareFunction compare)
    : m_Table(&table),
      m_Cell(0),
      m_BaseKey(0),
      m_Slot(-2),
      m_Block(nullptr),
      m_Trav(nullptr),
      m_Done(true),
      m_Compare(compare),
      m_Sorted(nullptr),
      m_SortedCount(0) {}

template <class T>
omi_UintTableIterator<T>::~omi_UintTableIterator() {
  delete m_Trav;
  // Exactly the entries that were built, whatever the table holds now.
  for (int i = 0; i < m_SortedCount; ++i) mem_Free(m_Sorted[i]);
  mem_Free(m_Sorted);
}

template <class T>
void omi_UintTableIterator<T>::UseBlock() {
  m_BaseKey = unsigned(m_Slot) << m_Table->m_BlockShift;
  m_Block = m_Table->m_Blocks[m_Slot];
  omi_BlkBitVectTrav* trav = new omi_BlkBitVectTrav(m_Block->Occupancy());
  delete m_Trav;
  m_Trav = trav;
}

template <class T>
bool omi_UintTableIterator<T>::NextBlock() {
  int64_t const size = m_Table->m_BlockTableSize;
  for (++m_Slot; m_Slot < size && !m_Table->m_Blocks[m_Slot]; ++m_Slot) {
  }
  if (m_Slot >= size) return false;
  UseBlock();
  return m_Trav->First(m_Cell);
}

template <class T>
bool omi_UintTableIterator<T>::PrevBlock() {
  for (--m_Slot; m_Slot >= 0 && !m_Table->m_Blocks[m_Slot]; --m_Slot) {
  }
  if (m_Slot < 0) return false;
  UseBlock();
  return m_Trav->Last(m_Cell);
}

template <class T>
void omi_UintTableIterator<T>::BuildSorted() {
  int const n = m_Table->Count();
  if (n <= 0) return;
  m_Sorted = static_cast<Entry**>(mem_OperatorNewThrow(size_t(n) * sizeof(Entry*)));
  omi_UintTableIterator walk(*m_Table);
  for (walk.First(); !walk.IsDone() && m_SortedCount < n; walk.Next()) {
    Entry* e = static_cast<Entry*>(mem_OperatorNewThrow(sizeof(Entry)));
    e->m_Key = walk.CurrentKey();
    e->m_Value = &walk.CurrentValue();
    m_Sorted[m_SortedCount++] = e;
  }
  std::qsort(m_Sorted, size_t(m_SortedCount), sizeof(Entry*), m_Compare);
}

template <class T>
void omi_UintTableIterator<T>::First() {
  if (m_Compare) {
    if (!m_Sorted) BuildSorted();
    m_Slot = 0;
    m_Done = m_SortedCount <= 0;
    return;
  }
  m_Slot = -1;
  m_Done = !NextBlock();
}

template <class T>
void omi_UintTableIterator<T>::Next() {
  if (m_Compare) {
    ++m_Slot;
    m_Done = m_Slot >= m_SortedCount;
    return;
  }
  if (!m_Trav->Next(m_Cell)) m_Done = !NextBlock();
}

template <class T>
void omi_UintTableIterator<T>::Last() {
  if (m_Compare) {
    m_Done = true;
    return;
  }
  m_Slot = m_Table->m_BlockTableSize;
  m_Done = !PrevBlock();
}

template <class T>
void omi_UintTableIterator<T>::Prev() {
  if (m_Compare) {
    m_Done = true;
    return;
  }
  if (!m_Trav->Prev(m_Cell)) m_Done = !PrevBlock();
}

#endif
