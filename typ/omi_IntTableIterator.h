#ifndef TYP_OMI_INTTABLEITERATOR_H
#define TYP_OMI_INTTABLEITERATOR_H

#include "typ/omi_IntTable.h"
#include "typ/omi_UintTableIterator.h"

// Walks an omi_IntTable it borrows in ascending key order, negative keys
// first; valid while the table is unchanged (the count of negative keys is
// taken at construction). A compare function given to the constructor is
// kept and does not change the order.
template <class T>
class omi_IntTableIterator {
 public:
  typedef typename omi_UintTableIterator<T>::CompareFunction CompareFunction;

  explicit omi_IntTableIterator(omi_IntTable<T> const& table) : omi_IntTableIterator(table, nullptr) {}
  omi_IntTableIterator(omi_IntTable<T> const& table, CompareFunction compare)
      : m_Remaining(table.m_Negative->Count()),
        m_NegativeCount(table.m_Negative->Count()),
        m_Negative(*table.m_Negative),
        m_NonNegative(*table.m_NonNegative),
        m_Compare(compare) {}
  omi_IntTableIterator(omi_IntTableIterator const&) = delete;
  omi_IntTableIterator& operator=(omi_IntTableIterator const&) = delete;
  ~omi_IntTableIterator() {}

  // The most negative key, or the least non-negative one.
  void First() {
    m_Remaining = m_NegativeCount;
    m_Negative.Last();
    if (m_Negative.IsDone()) m_Remaining = 0;
    m_NonNegative.First();
  }
  // The largest non-negative key; done when there is none.
  void Last() {
    m_Remaining = 0;
    m_Negative.First();
    m_NonNegative.Last();
  }
  // The iterator must not be done.
  void Next() {
    if (m_Remaining == 0) {
      m_NonNegative.Next();
      return;
    }
    --m_Remaining;
    m_Negative.Prev();
    if (m_Negative.IsDone()) m_Remaining = 0;
  }

  bool IsDone() const { return m_Remaining == 0 && m_NonNegative.IsDone(); }
  int CurrentKey() const {
    return m_Remaining == 0 ? int(m_NonNegative.CurrentKey()) : int(0u - m_Negative.CurrentKey());
  }
  T const& CurrentValue() const {
    return m_Remaining == 0 ? m_NonNegative.CurrentValue() : m_Negative.CurrentValue();
  }

 private:
  int m_Remaining;
  int m_NegativeCount;
  omi_UintTableIterator<T> m_Negative;
  omi_UintTableIterator<T> m_NonNegative;
  CompareFunction m_Compare;
};

#endif
