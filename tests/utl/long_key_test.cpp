// LongKey against unsigned __int128.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "utl/LongKey.h"

namespace {

// The same set of bits in both forms; the integer is the reference that the key's operators are
// held against.
struct Pair {
  LongKey key;
  unsigned __int128 value = 0;
};

// Draws 0 to 11 bit numbers, possibly with repeats, so the empty key and duplicate bits are
// covered too.
Pair Random(std::mt19937& rng) {
  Pair p;
  std::vector<unsigned int> bits;
  int const n = static_cast<int>(rng() % 12);
  for (int i = 0; i < n; ++i) {
    // Bias toward the top words, so that high words often tie.
    unsigned int const bit = rng() % 3 == 0 ? rng() % 128 : 96 + rng() % 32;
    bits.push_back(bit);
    // The cast comes before the shift, since shifting a plain int by 32 or more is undefined.
    p.value |= static_cast<unsigned __int128>(1) << bit;
  }
  p.key.setBits(static_cast<unsigned int>(bits.size()), bits.data());
  return p;
}

TEST(LongKey, OrdersAsUnsigned128) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    Pair const a = Random(rng);
    // Two independent draws are rarely equal, so about one pair in eight is made equal on purpose
    // to exercise the tie.
    Pair const b = rng() % 8 == 0 ? a : Random(rng);
    ASSERT_EQ(a.key > b.key, a.value > b.value);
    ASSERT_EQ(a.key < b.key, a.value < b.value);
    ASSERT_EQ(a.key == b.key, a.value == b.value);
    ASSERT_EQ(a.key != b.key, a.value != b.value);
    unsigned __int128 const both = a.value & b.value, either = a.value | b.value;
    for (unsigned int bit = 0; bit < 128; ++bit) {
      ASSERT_EQ((a.key & b.key).hasBit(bit), (both >> bit & 1) != 0);
      ASSERT_EQ((a.key | b.key).hasBit(bit), (either >> bit & 1) != 0);
    }
  }
}

// Bit 127 alone is 2^127 and bits 0 to 126 together are 2^127 - 1, so the two keys are neighbours.
// A signed comparison of the top word would order them the wrong way round.
TEST(LongKey, EdgeBits) {
  LongKey top, low;
  unsigned int const b127 = 127;
  top.setBits(1, &b127);
  std::vector<unsigned int> all;
  for (unsigned int i = 0; i < 127; ++i) all.push_back(i);
  low.setBits(127, all.data());
  EXPECT_TRUE(top > low);
  EXPECT_TRUE(low < top);

  LongKey k;
  unsigned int const b32 = 32;
  k.setBits(1, &b32);
  // Words count from the low end: bit 32 is bit 0 of word 1, hence the value 1.
  EXPECT_EQ(k.GetWord(1), 1u);
  EXPECT_TRUE(k.hasBit(32));

  // Bit numbers past the key change nothing and are never set.
  LongKey outside;
  unsigned int const big[] = {128, 4000000000u};
  outside.setBits(2, big);
  EXPECT_TRUE(outside == LongKey());
  // 255 cut down to seven bits would be 127, which is set in top, so this catches a bit number
  // that wraps.
  EXPECT_FALSE(top.hasBit(128 + 127));
  EXPECT_FALSE(LongKey() < LongKey());
  EXPECT_FALSE(LongKey() > LongKey());

  LongKey m = top;
  // After this all 128 bits are set, and the next step leaves only bit 127.
  m |= low;
  m &= top;
  EXPECT_TRUE(m == top);
}

}  // namespace
