/*
 * Combines, compares and orders 128-bit keys word by word. The free & and | copy their left
 * operand and reuse the compound forms, while != and < are derived from == and >, so a change to
 * either of those carries over.
 */
#include "utl/LongKey.h"

// Bits already set stay set; bit 37, for example, adds bit 5 of word 1, and a repeated number
// changes nothing.
void LongKey::setBits(unsigned int count, unsigned int const* bits) {
  for (unsigned int i = 0; i < count; ++i)
    if (bits[i] < 128) m_Words[bits[i] / 32] |= 1u << (bits[i] % 32);
}

LongKey& LongKey::operator&=(LongKey const& o) {
  for (int i = 0; i < 4; ++i) m_Words[i] &= o.m_Words[i];
  return *this;
}

LongKey& LongKey::operator|=(LongKey const& o) {
  for (int i = 0; i < 4; ++i) m_Words[i] |= o.m_Words[i];
  return *this;
}

LongKey operator&(LongKey const& a, LongKey const& b) {
  LongKey r(a);
  return r &= b;
}

LongKey operator|(LongKey const& a, LongKey const& b) {
  LongKey r(a);
  return r |= b;
}

bool operator==(LongKey const& a, LongKey const& b) {
  for (int i = 0; i < 4; ++i)
    if (a.GetWord(i) != b.GetWord(i)) return false;
  return true;
}

bool operator!=(LongKey const& a, LongKey const& b) { return !(a == b); }

bool operator>(LongKey const& a, LongKey const& b) {
  for (int i = 3; i >= 0; --i)
    if (a.GetWord(i) != b.GetWord(i)) return a.GetWord(i) > b.GetWord(i);
  return false;
}

bool operator<(LongKey const& a, LongKey const& b) { return a != b && !(a > b); }
