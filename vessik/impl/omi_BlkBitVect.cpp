/*
 * Stores a sparse set of 32-bit bit numbers as 32-bit words in a chunked array, with a running
 * count of set bits, and walks the set bits in either direction. An absent word reads as zero, and
 * a chunk comes into being when a bit or a nonzero word is first stored in it. The traverser keeps
 * a pointer to the vector, which must outlive it, and reads the words afresh on each step.
 */
#include "vessik/omi_BlkBitVect.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace {

// 128 words (4096 bits) per chunk; the chunk table grows 128 slots at a time.
constexpr unsigned kWordShift = 7;
// Words needed for every 32-bit bit number.
constexpr unsigned long long kMaxWords = 1ull << 27;

}  // namespace

omi_BlkBitVect::omi_BlkBitVect() : m_Words(0, kWordShift), m_Count(0) {}

omi_BlkBitVect::omi_BlkBitVect(omi_BlkBitVect const& other) : m_Words(other.m_Words), m_Count(other.m_Count) {}

omi_BlkBitVect::~omi_BlkBitVect() = default;

omi_BlkBitVect& omi_BlkBitVect::operator=(omi_BlkBitVect const& other) {
  if (this != &other) {
    m_Words = other.m_Words;
    m_Count = other.m_Count;
  }
  return *this;
}

void omi_BlkBitVect::SetBit(unsigned bit) {
  unsigned mask = 1u << (bit & 31);
  unsigned* word = m_Words.GetCell(bit >> 5);
  // The count moves only when the bit really changes, so setting a bit twice counts once.
  if (!word) {
    m_Words.SetCell(bit >> 5, mask);
    ++m_Count;
  } else if (!(*word & mask)) {
    *word |= mask;
    ++m_Count;
  }
}

void omi_BlkBitVect::UnsetBit(unsigned bit) {
  unsigned mask = 1u << (bit & 31);
  unsigned* word = m_Words.GetCell(bit >> 5);
  if (word && (*word & mask)) {
    *word &= ~mask;
    --m_Count;
  }
}

bool omi_BlkBitVect::IsSet(unsigned bit) const { return (GetWord(bit >> 5) >> (bit & 31)) & 1u; }

void omi_BlkBitVect::Clear() {
  m_Words.Clear();
  m_Count = 0;
}

unsigned omi_BlkBitVect::GetWord(unsigned index) const {
  unsigned const* word = m_Words.GetCell(index);
  return word ? *word : 0;
}

void omi_BlkBitVect::SetWord(unsigned index, unsigned word) {
  if (index >= kMaxWords) throw std::out_of_range("omi_BlkBitVect::SetWord: word index past bit 2^32 - 1");
  unsigned* cell = m_Words.GetCell(index);
  unsigned old = cell ? *cell : 0;
  // Also keeps a zero written to an absent word from creating a chunk.
  if (old == word) return;
  if (cell)
    *cell = word;
  else
    m_Words.SetCell(index, word);
  // Swaps the old word's bits for the new one's: 7 replaced by 8 takes off 3 and adds 1.
  m_Count = m_Count - unsigned(std::popcount(old)) + unsigned(std::popcount(word));
}

omi_BlkBitVectTrav::omi_BlkBitVectTrav(omi_BlkBitVect const& vect) : m_Vect(&vect), m_Position(0), m_Placed(false) {}

omi_BlkBitVectTrav::~omi_BlkBitVectTrav() = default;

void* omi_BlkBitVectTrav::operator new(size_t size) { return mem_OperatorNewTinyThrow(size); }

void omi_BlkBitVectTrav::operator delete(void* p) { mem_Free(p); }

bool omi_BlkBitVectTrav::FindUp(unsigned long long from, unsigned& bit) const {
  omi_BlockedArray<unsigned int> const& words = m_Vect->m_Words;
  unsigned shift = words.GetChunkShift();
  unsigned long long limit = std::min<unsigned long long>(
      static_cast<unsigned long long>(words.GetChunkTableSize()) << shift, kMaxWords);
  unsigned long long w = from >> 5;
  // Hides the bits below from in the first word: from 37 starts at word 1 and drops its bits 0 to
  // 4.
  unsigned mask = ~0u << (from & 31);
  while (w < limit) {
    unsigned const* cell = words.GetCell(unsigned(w));
    if (!cell) {
      // A null cell means its whole chunk is absent, so the search jumps to the next chunk: with
      // shift 7, word 130 leads to 256.
      w = ((w >> shift) + 1) << shift;
    } else if (unsigned v = *cell & mask) {
      bit = unsigned(w * 32 + unsigned(std::countr_zero(v)));
      return true;
    } else {
      ++w;
    }
    mask = ~0u;
  }
  return false;
}

bool omi_BlkBitVectTrav::FindDown(long long from, unsigned& bit) const {
  if (from < 0) return false;
  omi_BlockedArray<unsigned int> const& words = m_Vect->m_Words;
  unsigned shift = words.GetChunkShift();
  unsigned long long limit = std::min<unsigned long long>(
      static_cast<unsigned long long>(words.GetChunkTableSize()) << shift, kMaxWords);
  if (limit == 0) return false;
  unsigned long long w = static_cast<unsigned long long>(from) >> 5;
  // Keeps the bits up to and including from: for 37 the mask is 0x3F, bits 0 to 5 of word 1.
  unsigned mask = ~0u >> (31 - (from & 31));
  // Past the end of the table, the search starts at its last word, where every bit is a candidate.
  if (w >= limit) {
    w = limit - 1;
    mask = ~0u;
  }
  for (;;) {
    unsigned const* cell = words.GetCell(unsigned(w));
    if (!cell) {
      // Steps to the word before the absent chunk: with shift 7, word 130 leads to 127. No chunk
      // lies before word 0, so the search ends there.
      unsigned long long start = (w >> shift) << shift;
      if (start == 0) return false;
      w = start - 1;
    } else if (unsigned v = *cell & mask) {
      bit = unsigned(w * 32 + 31 - unsigned(std::countl_zero(v)));
      return true;
    } else {
      if (w == 0) return false;
      --w;
    }
    mask = ~0u;
  }
}

// A failed search leaves both the position and out untouched, so Prev after a failed Next
// continues from the last bit found.
bool omi_BlkBitVectTrav::Found(bool found, unsigned bit, unsigned& out) {
  if (found) {
    m_Position = bit;
    m_Placed = true;
    out = bit;
  }
  return found;
}

bool omi_BlkBitVectTrav::First(unsigned& bit) {
  unsigned b = 0;
  bool found = FindUp(0, b);
  return Found(found, b, bit);
}

bool omi_BlkBitVectTrav::Last(unsigned& bit) {
  unsigned b = 0;
  bool found = FindDown(UINT32_MAX, b);
  return Found(found, b, bit);
}

bool omi_BlkBitVectTrav::Next(unsigned& bit) {
  unsigned b = 0;
  // The sum is 64 bits wide, so stepping past bit 2^32 - 1 ends the walk and does not wrap to bit
  // 0. Before any bit is found, Next acts like First.
  bool found = FindUp(m_Placed ? m_Position + 1ull : 0ull, b);
  return Found(found, b, bit);
}

bool omi_BlkBitVectTrav::Prev(unsigned& bit) {
  unsigned b = 0;
  // From bit 0 this passes -1, which FindDown rejects. Before any bit is found, Prev acts like
  // Last.
  bool found = FindDown(m_Placed ? m_Position - 1ll : (long long)UINT32_MAX, b);
  return Found(found, b, bit);
}
