// Branch bits of the three key kinds, and the node shapes that insertion and
// removal give.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cow/cow_KeyBit.h"
#include "cow/cow_Map.h"
#include "map_test_support.h"

namespace {

// Passes the length along, so that a NUL inside the text stays part of the key.
cow_String Bytes(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

// Each depth takes the lowest bit of one byte: "abcd" reads a, d, b, c and then c again, giving 1,
// 0, 0, 1, 1. With an odd length the middle byte is read from both ends, so "a" gives 1 at depths
// 0 and 1.
TEST(MapKeyBit, StringKeysReadBytesAlternatelyFromFrontAndBack) {
  struct Case {
    std::string key;
    std::vector<int> bits;  // depths 0, 1, ...; deeper ones are 0
  } const cases[] = {
      {"abcd", {1, 0, 0, 1, 1, 0, 0}},
      {"abc", {1, 1, 0, 0, 0, 0}},
      {"", {0, 0, 0}},
      {"a", {1, 1, 0, 0}},
      {std::string("a\0c", 3), {1, 1, 0, 0, 0}},  // embedded NUL is an even byte
      {std::string("\x01\x02\x03\x04\x05", 5), {1, 1, 0, 0, 1, 1, 0}},
  };
  for (auto const& c : cases)
    for (int d = 0; d < static_cast<int>(c.bits.size()); ++d)
      EXPECT_EQ(cow_KeyBit(Bytes(c.key), d), c.bits[d]) << "key '" << c.key << "' depth " << d;
  EXPECT_EQ(cow_KeyBit(cow_String(), 0), 0);
}

// Depth 0 is the lowest bit, so 6, binary 110, gives 0, 1, 1. The sign bit comes last, at depth
// 31.
TEST(MapKeyBit, IntegerKeysUseTheirUnsignedBitPattern) {
  EXPECT_EQ(cow_KeyBit(6, 0), 0);
  EXPECT_EQ(cow_KeyBit(6, 1), 1);
  EXPECT_EQ(cow_KeyBit(6, 2), 1);
  EXPECT_EQ(cow_KeyBit(6, 3), 0);
  for (int d = 0; d < 32; ++d) {
    EXPECT_EQ(cow_KeyBit(-1, d), 1) << d;
    EXPECT_EQ(cow_KeyBit(INT_MIN, d), d == 31 ? 1 : 0) << d;
    EXPECT_EQ(cow_KeyBit(0x80000000u, d), d == 31 ? 1 : 0) << d;
  }
}

// The keys must be distinct and the removed ones among them: each removal has to succeed, and the
// expected length is a plain subtraction.
template <class K>
std::string ShapeAfter(std::vector<K> const& keys, std::vector<K> const& removed = {}) {
  cow_Map<K, cow_String> m;
  for (K const& k : keys) m.Insert(k, cow_String("v"));
  for (K const& k : removed) EXPECT_TRUE(m.Remove(k));
  EXPECT_EQ(m.Length(), static_cast<int>(keys.size() - removed.size()));
  return ShapeOf(m);
}

TEST(MapShape, IntegerInsertionsAndRemovals) {
  EXPECT_EQ(ShapeAfter<int>({5, 3, 7}), "5(,3(,7))");
  EXPECT_EQ(ShapeAfter<int>({5, 3, 7}, {5}), "3(,7)");
  EXPECT_EQ(ShapeAfter<int>({4, 2, 6}), "4(2(,6),)");
  EXPECT_EQ(ShapeAfter<int>({4, 2}, {4}), "2");
  EXPECT_EQ(ShapeAfter<int>({0, 1, 3, -1}), "0(,1(,3(,-1)))");
  // Removing an inner node pulls the child 1 chain up.
  EXPECT_EQ(ShapeAfter<int>({0, 1, 3, -1}, {1}), "0(,3(,-1))");
  // The keys differ only in bit 31 but need no chain of nodes down to it: a new key takes the
  // first free place on its path, here child 0 of the root.
  EXPECT_EQ(ShapeAfter<unsigned>({0u, 0x80000000u}), "0(2147483648,)");
}

TEST(MapShape, StringKeysStackUpWhereTheirBitsAgree) {
  auto s = [](char const* t) { return cow_String(t); };
  // "g" passes c and e on its two odd reads; at depth 2 its bit is 0, so it becomes child 0 of e.
  EXPECT_EQ(ShapeAfter<cow_String>({s("a"), s("c"), s("e"), s("g")}), "a(,c(,e(g,)))");
  EXPECT_EQ(ShapeAfter<cow_String>({s("b"), s("bd"), s("bdb")}), "b(bd(bdb,),)");
  EXPECT_EQ(ShapeAfter<cow_String>({s("b"), s("bd"), s("bdb")}, {s("b")}), "bd(bdb,)");
}

TEST(MapShape, RemovalKeepsEveryOtherKeyFindable) {
  cow_Map<int, int> m;
  for (int k : {5, 3, 7}) m.Insert(k, k * 10);
  // 3 becomes the root and 7 moves up one level; it is still found because its bit 0 also leads to
  // child 1.
  EXPECT_TRUE(m.Remove(5));
  EXPECT_FALSE(m.IsMember(5));
  EXPECT_EQ(m.ConstGet(3), 30);
  EXPECT_EQ(m.ConstGet(7), 70);
  EXPECT_FALSE(m.Remove(5));
  EXPECT_EQ(m.Length(), 2);
}

}  // namespace
