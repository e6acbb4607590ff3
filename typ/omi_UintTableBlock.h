#ifndef TYP_OMI_UINTTABLEBLOCK_H
#define TYP_OMI_UINTTABLEBLOCK_H

#include "typ/mem_AllocationOperators.h"
#include "vessik/omi_BlkBitVect.h"
#include "vessik/omi_BlockedArray.h"

// One block of an omi_UintTable: a blocked array of cells and an occupancy
// map whose bit i says that cell i holds an entry. A removed entry's value
// stays in its cell until the cell is written again or the block goes.
template <class T>
class omi_UintTableBlock : public omi_BlockedArray<T>, public mem_AllocationOperators {
 public:
  omi_UintTableBlock(unsigned step, unsigned shift) : omi_BlockedArray<T>(step, shift) {}
  omi_UintTableBlock(omi_UintTableBlock const& other) = default;
  ~omi_UintTableBlock() override {}

  // Stores the value in the cell; true when the cell held no entry.
  bool Insert(unsigned cell, T const& value);
  // True when the cell held an entry.
  bool Remove(unsigned cell);
  // No entries and no chunks.
  void Clear();
  // The number of entries.
  unsigned Count() const { return m_Occupancy.Count(); }
  bool IsSet(unsigned cell) const { return m_Occupancy.IsSet(cell); }
  omi_BlkBitVect const& Occupancy() const { return m_Occupancy; }

 private:
  omi_BlkBitVect m_Occupancy;
};

template <class T>
bool omi_UintTableBlock<T>::Insert(unsigned cell, T const& value) {
  unsigned before = m_Occupancy.Count();
  // The value goes in first, so an allocation failure leaves no entry
  // without a cell.
  this->SetCell(cell, value);
  m_Occupancy.SetBit(cell);
  return m_Occupancy.Count() != before;
}

template <class T>
bool omi_UintTableBlock<T>::Remove(unsigned cell) {
  unsigned before = m_Occupancy.Count();
  m_Occupancy.UnsetBit(cell);
  return m_Occupancy.Count() != before;
}

template <class T>
void omi_UintTableBlock<T>::Clear() {
  m_Occupancy.Clear();
  omi_BlockedArray<T>::Clear();
}

#endif
