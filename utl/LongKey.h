#ifndef UTL_LONGKEY_H
#define UTL_LONGKEY_H

#include "typ/plintor_api.h"

// A set of 128 flags, bit numbers 0 to 127: bit n is bit n % 32 of word
// n / 32, and word 3 is the most significant word when the key is ordered
// as one unsigned 128-bit number. Bit numbers of 128 and above are outside
// the key: setting one changes nothing, and testing one answers false.
class PLINTOR_API LongKey {
 public:
  LongKey() : m_Words{0, 0, 0, 0} {}
  LongKey(LongKey const& o) = default;
  LongKey& operator=(LongKey const& o) = default;
  ~LongKey() {}

  // Sets each of the count bit numbers.
  void setBits(unsigned int count, unsigned int const* bits);
  bool hasBit(unsigned int bit) const { return bit < 128 && (m_Words[bit / 32] >> (bit % 32) & 1u) != 0; }

  LongKey& operator&=(LongKey const& o);
  LongKey& operator|=(LongKey const& o);

  unsigned int GetWord(int i) const { return m_Words[i]; }

 private:
  unsigned int m_Words[4];
};

PLINTOR_API LongKey operator&(LongKey const& a, LongKey const& b);
PLINTOR_API LongKey operator|(LongKey const& a, LongKey const& b);
PLINTOR_API bool operator==(LongKey const& a, LongKey const& b);
PLINTOR_API bool operator!=(LongKey const& a, LongKey const& b);
// The words from 3 down to 0 as unsigned numbers: the first unequal one
// decides.
PLINTOR_API bool operator>(LongKey const& a, LongKey const& b);
PLINTOR_API bool operator<(LongKey const& a, LongKey const& b);

#endif
