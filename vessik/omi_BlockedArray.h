#ifndef VESSIK_OMI_BLOCKEDARRAY_H
#define VESSIK_OMI_BLOCKEDARRAY_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "vessik/mem_Alloc.h"
#include "vessik/vessik_api.h"

// A sparse two-level array: cell i lives in chunk i >> shift at place
// i & mask. The chunk table grows in multiples of the step; a chunk of
// 2^shift cells is created at the first write into it. Plain cells (numbers,
// pointers) start zeroed; other cells start default-constructed.
//
// Single owner: copies and assignment copy every present chunk cell by cell.
template <class T>
class omi_BlockedArray {
 public:
  // A step of 0 means 128 and makes no chunk table until the first write.
  // A chunk shift of 32 or more throws std::invalid_argument.
  omi_BlockedArray(unsigned step, unsigned shift);
  omi_BlockedArray(omi_BlockedArray const& other);
  omi_BlockedArray& operator=(omi_BlockedArray const& other);
  virtual ~omi_BlockedArray();

  // Stores the value in cell index, growing the chunk table and creating the
  // chunk as needed.
  void SetCell(unsigned index, T const& value);

  // The address of cell index; null when its chunk does not exist.
  T* GetCell(unsigned index);
  T const* GetCell(unsigned index) const;

  // Destroys every chunk; the chunk table keeps its size.
  void Clear();

  // Prints every present chunk, byte by byte, on the standard output.
  void Dump() const;

  unsigned GetStep() const { return m_Step; }
  unsigned GetChunkTableSize() const { return m_ChunkTableSize; }
  unsigned GetChunkSize() const { return m_ChunkSize; }
  unsigned GetChunkShift() const { return m_ChunkShift; }

 private:
  // Plain cells are made by zero-filling and released without destructors.
  VESSIK_HIDDEN static constexpr bool IsPlain() {
    return std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>;
  }

  static T* NewChunk(unsigned cells);
  static void DeleteChunk(T* chunk, unsigned cells);
  static T** NewChunkTable(unsigned slots);
  void DestroyChunks();
  void CopyChunksFrom(omi_BlockedArray const& other);

  unsigned m_Step;
  unsigned m_ChunkTableSize;
  unsigned m_ChunkSize;
  unsigned m_ChunkShift;
  unsigned m_ChunkMask;
  T** m_Chunks;
};

template <class T>
T* omi_BlockedArray<T>::NewChunk(unsigned cells) {
  size_t bytes = size_t(cells) * sizeof(T);
  if constexpr (IsPlain()) {
    void* p = mem_OperatorNewThrow(bytes);
    std::memset(p, 0, bytes);
    return static_cast<T*>(p);
  } else {
    T* chunk = static_cast<T*>(mem_OperatorNewTinyThrow(bytes));
    unsigned made = 0;
    try {
      for (; made < cells; ++made) ::new (static_cast<void*>(chunk + made)) T();
    } catch (...) {
      while (made > 0) chunk[--made].~T();
      mem_Free(chunk);
      throw;
    }
    return chunk;
  }
}

template <class T>
void omi_BlockedArray<T>::DeleteChunk(T* chunk, unsigned cells) {
  if (!chunk) return;
  if constexpr (!IsPlain()) {
    for (unsigned i = 0; i < cells; ++i) chunk[i].~T();
  }
  mem_Free(chunk);
}

template <class T>
T** omi_BlockedArray<T>::NewChunkTable(unsigned slots) {
  if (slots == 0) return nullptr;
  void* p = mem_OperatorNewThrow(size_t(slots) * sizeof(T*));
  std::memset(p, 0, size_t(slots) * sizeof(T*));
  return static_cast<T**>(p);
}

template <class T>
omi_BlockedArray<T>::omi_BlockedArray(unsigned step, unsigned shift)
    : m_Step(step), m_ChunkTableSize(0), m_ChunkSize(0), m_ChunkShift(shift), m_ChunkMask(0), m_Chunks(nullptr) {
  if (shift >= 32) throw std::invalid_argument("omi_BlockedArray: chunk shift must be below 32");
  m_ChunkSize = 1u << shift;
  m_ChunkMask = m_ChunkSize - 1;
  if (step == 0) {
    m_Step = 128;
  } else {
    m_Chunks = NewChunkTable(step);
    m_ChunkTableSize = step;
  }
}

template <class T>
omi_BlockedArray<T>::omi_BlockedArray(omi_BlockedArray const& other)
    : m_Step(other.m_Step),
      m_ChunkTableSize(0),
      m_ChunkSize(other.m_ChunkSize),
      m_ChunkShift(other.m_ChunkShift),
      m_ChunkMask(other.m_ChunkMask),
      m_Chunks(nullptr) {
  m_Chunks = NewChunkTable(other.m_ChunkTableSize);
  m_ChunkTableSize = other.m_ChunkTableSize;
  try {
    CopyChunksFrom(other);
  } catch (...) {
    DestroyChunks();
    mem_Free(m_Chunks);
    throw;
  }
}

template <class T>
omi_BlockedArray<T>& omi_BlockedArray<T>::operator=(omi_BlockedArray const& other) {
  if (this == &other) return *this;
  m_Step = other.m_Step;
  if (m_ChunkTableSize != other.m_ChunkTableSize) {
    DestroyChunks();
    mem_Free(m_Chunks);
    m_Chunks = nullptr;
    m_ChunkTableSize = 0;
    m_ChunkShift = other.m_ChunkShift;
    m_ChunkSize = other.m_ChunkSize;
    m_ChunkMask = other.m_ChunkMask;
    m_Chunks = NewChunkTable(other.m_ChunkTableSize);
    m_ChunkTableSize = other.m_ChunkTableSize;
  } else if (m_ChunkSize != other.m_ChunkSize) {
    DestroyChunks();
    m_ChunkShift = other.m_ChunkShift;
    m_ChunkSize = other.m_ChunkSize;
    m_ChunkMask = other.m_ChunkMask;
  }
  CopyChunksFrom(other);
  return *this;
}

// Both arrays have the same chunk-table size and chunk size here.
template <class T>
void omi_BlockedArray<T>::CopyChunksFrom(omi_BlockedArray const& other) {
  for (unsigned i = 0; i < m_ChunkTableSize; ++i) {
    T const* from = other.m_Chunks[i];
    if (from) {
      if (!m_Chunks[i]) m_Chunks[i] = NewChunk(m_ChunkSize);
      T* to = m_Chunks[i];
      for (unsigned j = 0; j < m_ChunkSize; ++j) to[j] = from[j];
    } else if (m_Chunks[i]) {
      DeleteChunk(m_Chunks[i], m_ChunkSize);
      m_Chunks[i] = nullptr;
    }
  }
}

template <class T>
omi_BlockedArray<T>::~omi_BlockedArray() {
  Clear();
  mem_Free(m_Chunks);
}

template <class T>
void omi_BlockedArray<T>::DestroyChunks() {
  for (unsigned i = 0; i < m_ChunkTableSize; ++i) {
    DeleteChunk(m_Chunks[i], m_ChunkSize);
    m_Chunks[i] = nullptr;
  }
}

template <class T>
void omi_BlockedArray<T>::Clear() {
  DestroyChunks();
}

template <class T>
void omi_BlockedArray<T>::SetCell(unsigned index, T const& value) {
  unsigned slot = index >> m_ChunkShift;
  if (slot >= m_ChunkTableSize) {
    // The next multiple of the step above the slot, in 64 bits: the table
    // can hold at most 2^32 - 1 slots.
    uint64_t want = (uint64_t(slot) / m_Step + 1) * m_Step;
    if (want > UINT32_MAX) {
      if (slot == UINT32_MAX) throw std::bad_alloc();
      want = UINT32_MAX;
    }
    unsigned size = unsigned(want);
    T** table = NewChunkTable(size);
    if (m_ChunkTableSize) std::memcpy(table, m_Chunks, size_t(m_ChunkTableSize) * sizeof(T*));
    mem_Free(m_Chunks);
    m_Chunks = table;
    m_ChunkTableSize = size;
  }
  if (!m_Chunks[slot]) m_Chunks[slot] = NewChunk(m_ChunkSize);
  m_Chunks[slot][index & m_ChunkMask] = value;
}

template <class T>
T* omi_BlockedArray<T>::GetCell(unsigned index) {
  unsigned slot = index >> m_ChunkShift;
  if (slot >= m_ChunkTableSize || !m_Chunks[slot]) return nullptr;
  return m_Chunks[slot] + (index & m_ChunkMask);
}

template <class T>
T const* omi_BlockedArray<T>::GetCell(unsigned index) const {
  return const_cast<omi_BlockedArray*>(this)->GetCell(index);
}

template <class T>
void omi_BlockedArray<T>::Dump() const {
  for (unsigned i = 0; i < m_ChunkTableSize; ++i) {
    T const* chunk = m_Chunks[i];
    if (!chunk) continue;
    unsigned first = i << m_ChunkShift;
    std::printf("Block indices= %d - %d\n", int(first), int(first + m_ChunkSize - 1));
    for (unsigned j = 0; j < m_ChunkSize; ++j) {
      unsigned char const* bytes = reinterpret_cast<unsigned char const*>(chunk + j);
      for (size_t b = 0; b < sizeof(T); ++b) std::printf("%02x", bytes[b]);
      std::printf((j & 7) == 7 ? "\n" : "|");
    }
    std::printf("\n");
  }
}

extern template class VESSIK_API omi_BlockedArray<unsigned int>;

#endif
