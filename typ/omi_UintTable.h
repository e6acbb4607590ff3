#ifndef TYP_OMI_UINTTABLE_H
#define TYP_OMI_UINTTABLE_H

#include <cstring>
#include <new>
#include <stdexcept>

#include "typ/omi_UintTableBlock.h"
#include "vessik/mem_Alloc.h"

template <class T>
class omi_UintTableIterator;

// A sparse table from unsigned keys to values. The top block bits of a key
// choose a block, the rest is the cell in that block; blocks appear with
// their first entry and go with their last. A single-owner value: a copy is
// deep.
template <class T>
class omi_UintTable : public mem_AllocationOperators {
 public:
  typedef omi_UintTableBlock<T> Block;

  // Block bits 12, chunk bits 10, chunk-table step 24.
  omi_UintTable();
  // blockBits must lie in 1 to 31 and chunkBits below 32 - blockBits;
  // std::invalid_argument otherwise.
  omi_UintTable(unsigned blockBits, unsigned chunkBits, unsigned step);
  omi_UintTable(omi_UintTable const& other);
  omi_UintTable& operator=(omi_UintTable const&) = delete;
  ~omi_UintTable();

  // True when the key was new; a present key gets the new value (false).
  bool Insert(unsigned key, T const& value);
  // True when the key was present.
  bool Remove(unsigned key);
  // Deletes every block; the block table keeps its size.
  void Clear();
  // The block whose range holds the key, or null.
  Block* GetBlock(unsigned key) const {
    unsigned slot = key >> m_BlockShift;
    return slot < m_BlockTableSize ? m_Blocks[slot] : nullptr;
  }
  // The value stored under the key, or null when the key is absent.
  T const* Find(unsigned key) const {
    Block const* b = GetBlock(key);
    return b && b->IsSet(key & m_CellMask) ? b->GetCell(key & m_CellMask) : nullptr;
  }
  int Count() const { return m_Count; }
  unsigned BlockTableSize() const { return m_BlockTableSize; }
  // A copy on the heap.
  omi_UintTable* Clone() const { return new omi_UintTable(*this); }

 private:
  friend class omi_UintTableIterator<T>;

  static Block** NewBlockTable(unsigned slots);
  void DeleteBlocks();

  Block** m_Blocks;
  int m_Count;
  unsigned m_BlockTableSize;
  unsigned m_CellMask;
  unsigned m_BlockShift;
  unsigned m_ChunkTableStep;
  unsigned m_ChunkShift;
};

template <class T>
typename omi_UintTable<T>::Block** omi_UintTable<T>::NewBlockTable(unsigned slots) {
  void* p = mem_OperatorNewThrow(size_t(slots) * sizeof(Block*));
  std::memset(p, 0, size_t(slots) * sizeof(Block*));
  return static_cast<Block**>(p);
}

template <class T>
omi_UintTable<T>::omi_UintTable() : omi_UintTable(12, 10, 24) {}

template <class T>
omi_UintTable<T>::omi_UintTable(unsigned blockBits, unsigned chunkBits, unsigned step)
    : m_Blocks(nullptr),
      m_Count(0),
      m_BlockTableSize(2),
      m_CellMask(0),
      m_BlockShift(0),
      m_ChunkTableStep(step),
      m_ChunkShift(0) {
  if (blockBits < 1 || blockBits > 31)
    throw std::invalid_argument("omi_UintTable: block bits must lie between 1 and 31");
  m_BlockShift = 32 - blockBits;
  if (chunkBits >= m_BlockShift)
    throw std::invalid_argument("omi_UintTable: chunk bits must be below 32 minus the block bits");
  m_CellMask = (1u << m_BlockShift) - 1;
  m_ChunkShift = m_BlockShift - chunkBits;
  m_Blocks = NewBlockTable(m_BlockTableSize);
}

template <class T>
omi_UintTable<T>::omi_UintTable(omi_UintTable const& other)
    : m_Blocks(nullptr),
      m_Count(other.m_Count),
      m_BlockTableSize(other.m_BlockTableSize),
      m_CellMask(other.m_CellMask),
      m_BlockShift(other.m_BlockShift),
      m_ChunkTableStep(other.m_ChunkTableStep),
      m_ChunkShift(other.m_ChunkShift) {
  m_Blocks = NewBlockTable(m_BlockTableSize);
  try {
    for (unsigned i = 0; i < m_BlockTableSize; ++i)
      if (other.m_Blocks[i]) m_Blocks[i] = new Block(*other.m_Blocks[i]);
  } catch (...) {
    DeleteBlocks();
    mem_Free(m_Blocks);
    throw;
  }
}

template <class T>
omi_UintTable<T>::~omi_UintTable() {
  Clear();
  mem_Free(m_Blocks);
}

template <class T>
void omi_UintTable<T>::DeleteBlocks() {
  for (unsigned i = 0; i < m_BlockTableSize; ++i) {
    delete m_Blocks[i];
    m_Blocks[i] = nullptr;
  }
}

template <class T>
void omi_UintTable<T>::Clear() {
  DeleteBlocks();
  m_Count = 0;
}

template <class T>
bool omi_UintTable<T>::Insert(unsigned key, T const& value) {
  unsigned slot = key >> m_BlockShift;
  if (slot >= m_BlockTableSize) {
    // The next multiple of 64 above the slot.
    unsigned size = ((slot >> 6) + 1) * 64;
    Block** table = NewBlockTable(size);
    std::memcpy(table, m_Blocks, size_t(m_BlockTableSize) * sizeof(Block*));
    mem_Free(m_Blocks);
    m_Blocks = table;
    m_BlockTableSize = size;
  }
  Block*& block = m_Blocks[slot];
  bool const created = !block;
  if (created) block = new Block(m_ChunkTableStep, m_ChunkShift);
  bool added;
  try {
    added = block->Insert(key & m_CellMask, value);
  } catch (...) {
    if (created) {
      delete block;
      block = nullptr;
    }
    throw;
  }
  if (added) ++m_Count;
  return added;
}

template <class T>
bool omi_UintTable<T>::Remove(unsigned key) {
  unsigned slot = key >> m_BlockShift;
  if (slot >= m_BlockTableSize || !m_Blocks[slot]) return false;
  Block*& block = m_Blocks[slot];
  bool const removed = block->Remove(key & m_CellMask);
  if (block->Count() == 0) {
    delete block;
    block = nullptr;
  }
  if (removed) --m_Count;
  return removed;
}

#endif
