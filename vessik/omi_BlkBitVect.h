#ifndef VESSIK_OMI_BLKBITVECT_H
#define VESSIK_OMI_BLKBITVECT_H

#include <cstddef>

#include "vessik/omi_BlockedArray.h"
#include "vessik/vessik_api.h"

// A sparse set of bit numbers (0 to 2^32 - 1) kept in blocked 32-bit words:
// bit n is bit n % 32 of word n / 32. The vector keeps its count of set bits.
// A copy is deep.
class VESSIK_API omi_BlkBitVect {
 public:
  omi_BlkBitVect();
  omi_BlkBitVect(omi_BlkBitVect const& other);
  virtual ~omi_BlkBitVect();
  omi_BlkBitVect& operator=(omi_BlkBitVect const& other);

  void SetBit(unsigned bit);
  void UnsetBit(unsigned bit);
  bool IsSet(unsigned bit) const;
  // Unsets every bit.
  void Clear();
  // The number of set bits.
  unsigned Count() const { return m_Count; }

  // Word index (bits 32 * index to 32 * index + 31); a word the vector does
  // not hold reads as 0.
  unsigned GetWord(unsigned index) const;
  // Replaces a whole word, keeping the count of set bits. index must be
  // below 2^27.
  void SetWord(unsigned index, unsigned word);

 private:
  friend class omi_BlkBitVectTrav;

  omi_BlockedArray<unsigned int> m_Words;
  unsigned m_Count;
};

// Walks the set bits of a vector in either direction. The traversal keeps
// its own position; each call stores the bit it finds in its argument and
// leaves the argument and the position as they were when there is none.
// Next before any First or Last acts as First, Prev as Last. The vector
// must outlive the traversal; changing it between calls is allowed.
class VESSIK_API omi_BlkBitVectTrav {
 public:
  explicit omi_BlkBitVectTrav(omi_BlkBitVect const& vect);
  virtual ~omi_BlkBitVectTrav();

  bool First(unsigned& bit);
  bool Last(unsigned& bit);
  bool Next(unsigned& bit);
  bool Prev(unsigned& bit);

  // Traversals come from the core library's small-object allocator.
  static void* operator new(size_t size);
  static void operator delete(void* p);

 private:
  // The lowest set bit at or above from, or the highest at or below from.
  VESSIK_HIDDEN bool FindUp(unsigned long long from, unsigned& bit) const;
  VESSIK_HIDDEN bool FindDown(long long from, unsigned& bit) const;
  VESSIK_HIDDEN bool Found(bool found, unsigned bit, unsigned& out);

  omi_BlkBitVect const* m_Vect;
  unsigned m_Position;
  bool m_Placed;
};

#endif
