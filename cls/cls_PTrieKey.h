#ifndef CLS_CLS_PTRIEKEY_H
#define CLS_CLS_PTRIEKEY_H

#include <bit>
#include <cstdint>
#include <cstring>

// The bits of a trie key as N 32-bit words: bit b lies in word b / 32 at
// position b % 32.
template <class K, int N>
class cls_PTrieKey {
  static_assert(N > 0 && sizeof(K) <= 4 * static_cast<size_t>(N), "the key must fit in N words");

 public:
  // All bits 0.
  cls_PTrieKey() : m_Words{} {}
  explicit cls_PTrieKey(K const& key) : m_Words{} { std::memcpy(m_Words, &key, sizeof(K)); }
  cls_PTrieKey(cls_PTrieKey const&) = default;
  cls_PTrieKey& operator=(cls_PTrieKey const&) = default;
  // Copies the bits of key (bits beyond the key's size are 0).
  cls_PTrieKey& operator=(K const& key) {
    Reset();
    std::memcpy(m_Words, &key, sizeof(K));
    return *this;
  }

  void Reset() {
    for (uint32_t& w : m_Words) w = 0;
  }

  // Bit b (0 <= b < 32 * N) as 0 or 1.
  int Bit(int b) const { return static_cast<int>((m_Words[b >> 5] >> (b & 31)) & 1u); }

  // Scanning from bit start down to bit 0, the first bit in which the two
  // keys differ; -1 when none does or start is negative.
  int HighestDiffBit(int start, cls_PTrieKey const& other) const {
    if (start < 0) return -1;
    if (start >= 32 * N) start = 32 * N - 1;
    int word = start >> 5;
    // Bits 0 .. start % 32 of the first word; 2u << 31 wraps to 0, so the
    // mask of a whole word is all ones.
    uint32_t mask = (2u << (start & 31)) - 1u;
    for (; word >= 0; --word, mask = ~0u) {
      uint32_t const diff = (m_Words[word] ^ other.m_Words[word]) & mask;
      if (diff != 0) return word * 32 + 31 - std::countl_zero(diff);
    }
    return -1;
  }

 private:
  uint32_t m_Words[N];
};

#endif
