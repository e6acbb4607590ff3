#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "vessik/omi_BlkBitVect.h"

namespace {

std::vector<unsigned> Forward(omi_BlkBitVect const& v) {
  std::vector<unsigned> bits;
  omi_BlkBitVectTrav t(v);
  unsigned b = 0;
  for (bool more = t.First(b); more; more = t.Next(b)) bits.push_back(b);
  return bits;
}

std::vector<unsigned> Backward(omi_BlkBitVect const& v) {
  std::vector<unsigned> bits;
  omi_BlkBitVectTrav t(v);
  unsigned b = 0;
  for (bool more = t.Last(b); more; more = t.Prev(b)) bits.push_back(b);
  return bits;
}

TEST(BitVector, SetUnsetAndCountTrackEachBitOnce) {
  omi_BlkBitVect v;
  EXPECT_EQ(v.Count(), 0u);
  v.SetBit(3);
  v.SetBit(3);
  v.SetBit(70000);
  EXPECT_EQ(v.Count(), 2u);
  EXPECT_TRUE(v.IsSet(3));
  EXPECT_TRUE(v.IsSet(70000));
  EXPECT_FALSE(v.IsSet(4));
  EXPECT_FALSE(v.IsSet(5000000));  // never written
  v.UnsetBit(5000000);
  v.UnsetBit(4);
  EXPECT_EQ(v.Count(), 2u);
  v.UnsetBit(3);
  v.UnsetBit(3);
  EXPECT_EQ(v.Count(), 1u);
  EXPECT_FALSE(v.IsSet(3));
  v.Clear();
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_FALSE(v.IsSet(70000));
  v.SetBit(70000);
  EXPECT_EQ(v.Count(), 1u);
}

TEST(BitVector, CopiesAndAssignmentsAreIndependent) {
  omi_BlkBitVect a;
  a.SetBit(1);
  a.SetBit(100000);
  omi_BlkBitVect b(a);
  a.SetBit(2);
  a.UnsetBit(100000);
  EXPECT_EQ(Forward(b), (std::vector<unsigned>{1, 100000}));
  EXPECT_EQ(b.Count(), 2u);

  omi_BlkBitVect c;
  c.SetBit(9999999);
  c = a;
  EXPECT_EQ(Forward(c), (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(c.Count(), 2u);
  a.Clear();
  EXPECT_EQ(c.Count(), 2u);
  c = *&c;
  EXPECT_EQ(Forward(c), (std::vector<unsigned>{1, 2}));
}

TEST(BitVector, WordsReadZeroWhenAbsentAndSetWordKeepsTheCount) {
  omi_BlkBitVect v;
  EXPECT_EQ(v.GetWord(12345), 0u);
  v.SetBit(33);                   // word 1, bit 1
  v.SetWord(1, 0xF0u);            // 1 bit out, 4 in
  EXPECT_EQ(v.Count(), 4u);
  EXPECT_EQ(v.GetWord(1), 0xF0u);
  EXPECT_FALSE(v.IsSet(33));
  EXPECT_TRUE(v.IsSet(36));
  v.SetWord(50000, 0xFFFFFFFFu);  // a word in a chunk not made yet
  EXPECT_EQ(v.Count(), 36u);
  v.SetWord(50000, 0);
  v.SetWord(60000, 0);
  EXPECT_EQ(v.Count(), 4u);
  v.SetWord((1u << 27) - 1, 0x80000000u);
  EXPECT_TRUE(v.IsSet(UINT32_MAX));
  EXPECT_THROW(v.SetWord(1u << 27, 1), std::out_of_range);
  EXPECT_EQ(v.Count(), 5u);
}

TEST(BitVectorTraversal, EmptyVectorHasNoBitsAndLeavesTheArgument) {
  omi_BlkBitVect v;
  omi_BlkBitVectTrav t(v);
  unsigned b = 77;
  EXPECT_FALSE(t.First(b));
  EXPECT_FALSE(t.Last(b));
  EXPECT_FALSE(t.Next(b));
  EXPECT_FALSE(t.Prev(b));
  EXPECT_EQ(b, 77u);
  v.SetBit(5);
  v.UnsetBit(5);  // a chunk with no bit left
  EXPECT_FALSE(t.First(b));
  EXPECT_FALSE(t.Last(b));
  EXPECT_EQ(b, 77u);
}

TEST(BitVectorTraversal, ExtremeBitsAndEndsOfTheWalk) {
  omi_BlkBitVect v;
  v.SetBit(0);
  v.SetBit(UINT32_MAX);
  omi_BlkBitVectTrav t(v);
  unsigned b = 1;
  ASSERT_TRUE(t.Last(b));
  EXPECT_EQ(b, UINT32_MAX);
  EXPECT_FALSE(t.Next(b));
  EXPECT_EQ(b, UINT32_MAX);
  ASSERT_TRUE(t.Prev(b));
  EXPECT_EQ(b, 0u);
  EXPECT_FALSE(t.Prev(b));
  ASSERT_TRUE(t.Next(b));  // the position stayed on bit 0
  EXPECT_EQ(b, UINT32_MAX);

  omi_BlkBitVectTrav fresh(v);
  ASSERT_TRUE(fresh.Next(b));  // Next before First starts at the bottom
  EXPECT_EQ(b, 0u);
  omi_BlkBitVectTrav fresh2(v);
  ASSERT_TRUE(fresh2.Prev(b));  // Prev before Last starts at the top
  EXPECT_EQ(b, UINT32_MAX);
}

TEST(BitVectorTraversal, WalksAgreeWithAnOrderedSetAcrossChunkBoundaries) {
  std::mt19937 rng(12345);
  // Regions around chunk edges (4096 bits per chunk), far apart regions and
  // the top of the range.
  std::vector<std::pair<unsigned, unsigned>> const regions = {
      {0, 20000}, {4096 * 37 - 64, 4096 * 37 + 64}, {1u << 24, (1u << 24) + 9000}, {UINT32_MAX - 5000, UINT32_MAX}};
  for (int round = 0; round < 20; ++round) {
    omi_BlkBitVect v;
    std::set<unsigned> oracle;
    int n = int(rng() % 400);
    for (int i = 0; i < n; ++i) {
      auto const& r = regions[rng() % regions.size()];
      unsigned bit = r.first + unsigned(rng() % (uint64_t(r.second) - r.first + 1));
      if (rng() % 4 == 0) {
        v.UnsetBit(bit);
        oracle.erase(bit);
      } else {
        v.SetBit(bit);
        oracle.insert(bit);
      }
    }
    ASSERT_EQ(v.Count(), oracle.size());
    EXPECT_EQ(Forward(v), std::vector<unsigned>(oracle.begin(), oracle.end()));
    EXPECT_EQ(Backward(v), std::vector<unsigned>(oracle.rbegin(), oracle.rend()));
    for (unsigned bit : oracle) EXPECT_TRUE(v.IsSet(bit));
  }
}

TEST(BitVectorTraversal, TraversalsComeFromTheClassAllocator) {
  omi_BlkBitVect v;
  v.SetBit(4100);
  omi_BlkBitVectTrav* t = new omi_BlkBitVectTrav(v);
  unsigned b = 0;
  EXPECT_TRUE(t->First(b));
  EXPECT_EQ(b, 4100u);
  delete t;
}

}  // namespace
