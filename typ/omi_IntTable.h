#ifndef TYP_OMI_INTTABLE_H
#define TYP_OMI_INTTABLE_H

#include "typ/omi_UintTable.h"

template <class T>
class omi_IntTableIterator;

// A sparse table from int keys to values, kept as two omi_UintTable: a key
// k < 0 lives in the negative table under the unsigned value -k (so
// -2147483648 lives under 2147483648), a key k >= 0 in the other under k.
// A single-owner value: a clone is deep.
template <class T>
class omi_IntTable : public mem_AllocationOperators {
 public:
  // Both tables with block bits 12, chunk bits 10, chunk-table step 24.
  omi_IntTable();
  // The three parameters go to both tables (see omi_UintTable).
  omi_IntTable(unsigned blockBits, unsigned chunkBits, unsigned step);
  omi_IntTable& operator=(omi_IntTable const&) = delete;
  virtual ~omi_IntTable();

  // A copy on the heap.
  omi_IntTable* Clone() const { return new omi_IntTable(*this); }
  // The block of the key's table that would hold it, or null.
  omi_UintTableBlock<T>* GetBlock(int key) const { return TableOf(key)->GetBlock(Magnitude(key)); }

  // True when the key was new; a present key gets the new value (false).
  bool Insert(int key, T const& value) { return TableOf(key)->Insert(Magnitude(key), value); }
  // True when the key was present.
  bool Remove(int key) { return TableOf(key)->Remove(Magnitude(key)); }
  // The value stored under the key, or null when the key is absent.
  T const* Find(int key) const { return TableOf(key)->Find(Magnitude(key)); }
  int Count() const { return m_Negative->Count() + m_NonNegative->Count(); }

 protected:
  // Both tables cloned.
  omi_IntTable(omi_IntTable const& other);

 private:
  friend class omi_IntTableIterator<T>;

  static unsigned Magnitude(int key) { return key < 0 ? 0u - unsigned(key) : unsigned(key); }
  omi_UintTable<T>* TableOf(int key) const { return key < 0 ? m_Negative : m_NonNegative; }

  omi_UintTable<T>* m_Negative;
  omi_UintTable<T>* m_NonNegative;
};

template <class T>
omi_IntTable<T>::omi_IntTable() : omi_IntTable(12, 10, 24) {}

template <class T>
omi_IntTable<T>::omi_IntTable(unsigned blockBits, unsigned chunkBits, unsigned step)
    : m_Negative(new omi_UintTable<T>(blockBits, chunkBits, step)), m_NonNegative(nullptr) {
  try {
    m_NonNegative = new omi_UintTable<T>(blockBits, chunkBits, step);
  } catch (...) {
    delete m_Negative;
    throw;
  }
}

template <class T>
omi_IntTable<T>::omi_IntTable(omi_IntTable const& other) : m_Negative(other.m_Negative->Clone()), m_NonNegative(nullptr) {
  try {
    m_NonNegative = other.m_NonNegative->Clone();
  } catch (...) {
    delete m_Negative;
    throw;
  }
}

template <class T>
omi_IntTable<T>::~omi_IntTable() {
  delete m_Negative;
  delete m_NonNegative;
}

#endif
