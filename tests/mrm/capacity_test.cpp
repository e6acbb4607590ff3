/*
 * Checks the arithmetic and comparison rules of capacities and consumption records, without
 * starting a manager or a pool. Small-block capacities, given as bytes handed to clients plus
 * overhead, are converted to large-block bounds in whole blocks of 65536 bytes. The remaining
 * tests pin down block rounding at the ends of the int range, how the overhead factor is kept, and
 * which fields count in equality and sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Consumption.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "mrm/mrm_SmallBlockConsumption.h"
#include "mrm/mrm_ToLargeCapacity.h"

namespace {

TEST(SmallBlockCapacity, ConvertsToWholeBlocks) {
  // Overhead enters the upper bound only: a minimum overhead of 100000 gives lo 0 and hi 131072.
  // The proportional part is (1 + factor) x hi, so factor 0.2 adds 1200000 to 1000000, and factor
  // -1 switches it off, leaving the client bytes alone to be rounded.
  struct Case {
    char const* what;
    mrm_SmallBlockCapacity capacity;
    double lo;
    double hi;
  } const cases[] = {
      // 1.15 x 1,000,000 of overhead; 2,150,000 rounds up to 33 blocks.
      {"default factor", mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 1000000), 0, 2162688},
      {"factor 0.2", mrm_SmallBlockCapacity().SetOverheadFactor(0.2).SetOutToClientLoHi(1, 1000000), 65536,
       double(mrm_LargeBlockPool::RoundToBlock(1000000 + 1200000))},
      {"minimum overhead", mrm_SmallBlockCapacity().SetOverheadMin(100000), 0, 131072},
      {"exact block lo", mrm_SmallBlockCapacity().SetOutToClientLoHi(65536, 65536).SetOverheadFactor(-1), 65536,
       65536},
      {"fraction truncates before rounding", mrm_SmallBlockCapacity().SetOutToClientLoHi(0.9, 0).SetOverheadMin(0.9), 0,
       0},
      // Above 2 GiB the 64-bit arithmetic keeps counting blocks.
      {"3 GiB", mrm_SmallBlockCapacity().SetOutToClientLoHi(3221225472.0, 3221225472.0).SetOverheadFactor(-1),
       3221225472.0, 3221225472.0},
      {"just past 2 GiB", mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 2147483649.0).SetOverheadFactor(-1), 0,
       2147483648.0 + 65536},
      {"NaN", mrm_SmallBlockCapacity().SetOutToClientLoHi(std::nan(""), std::nan("")), 0, 0},
  };
  for (Case const& c : cases) {
    mrm_Capacity const large = mrm_ToLargeCapacity(c.capacity);
    EXPECT_FALSE(large.ConstGetUnlimited()) << c.what;
    // Exact comparison works because whole multiples of 65536 of this size have exact double
    // values.
    EXPECT_EQ(large.ConstGetLo(), c.lo) << c.what;
    EXPECT_EQ(large.ConstGetHi(), c.hi) << c.what;
  }
  // Unlimited wins over the bounds: the 5 and 6 set here are dropped and both read back as 0.
  mrm_Capacity const unlimited = mrm_ToLargeCapacity(mrm_SmallBlockCapacity().SetOutToClientLoHi(5, 6).SetUnlimited());
  EXPECT_TRUE(unlimited.ConstGetUnlimited());
  EXPECT_EQ(unlimited.ConstGetLo(), 0);
  EXPECT_EQ(unlimited.ConstGetHi(), 0);
}

TEST(SmallBlockCapacity, OverheadFactorReadsBackAsSet) {
  mrm_SmallBlockCapacity c;
  EXPECT_DOUBLE_EQ(c.ConstGetOverheadFactor(), 0.15);
  // Stored as 1.2, read back as 1.2 - 1: 0.2 within rounding.
  EXPECT_DOUBLE_EQ(c.SetOverheadFactor(0.2).ConstGetOverheadFactor(), 0.2);
  // 1.25 is exact in binary, so this factor comes back without rounding error and can be compared
  // exactly.
  EXPECT_EQ(c.SetOverheadFactor(0.25).ConstGetOverheadFactor(), 0.25);
  mrm_SmallBlockCapacity n;
  // The tolerance is a ratio on both sides: 100 / 1.25 = 80 and 100 x 1.25 = 125, not 75 and 125.
  n.SetOutToClientNominal(100, 0.25);
  EXPECT_EQ(n.ConstGetOutToClientLo(), 80);
  EXPECT_EQ(n.ConstGetOutToClientHi(), 125);
}

TEST(BlockRounding, RoundsUpAndSaturates) {
  // Sizes above 2147418112 (32767 blocks) would round up past INT_MAX, so they come down to that
  // value, which is then less than what was asked for. Negative sizes also round upwards: -1 gives
  // 0, while -65536 is already a whole block.
  struct Case {
    int n;
    int rounded;
  } const cases[] = {
      {0, 0},
      {1, 65536},
      {65536, 65536},
      {65537, 131072},
      {2150000, 2162688},
      {2147418112, 2147418112},
      {2147418113, 2147418112},
      {INT_MAX, 2147418112},
      {-1, 0},
      {-65536, -65536},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(mrm_LargeBlockPool::RoundToBlock(c.n), c.rounded) << c.n;
    // Both forms of the rounding must agree on every row.
    EXPECT_EQ(mrm_LargeBlockPool::RoundToBlock_inl(c.n), c.rounded) << c.n;
  }
}

TEST(CapacityEquality, FlagsAndBounds) {
  // A new capacity is limited with both bounds at 0, which is not the same as unlimited.
  EXPECT_EQ(mrm_Capacity(), mrm_Capacity().SetLoHi(0, 0));
  EXPECT_NE(mrm_Capacity(), mrm_Capacity().SetUnlimited());
  EXPECT_NE(mrm_Capacity().SetLoHi(1, 2), mrm_Capacity().SetLoHi(1, 3));
  mrm_Capacity nominal;
  nominal.SetNominal(100, 0.25);
  EXPECT_EQ(nominal, mrm_Capacity().SetLoHi(80, 125));
  // The small-block flag is not compared.
  EXPECT_EQ(mrm_SmallBlockCapacity().SetUnlimited(), mrm_SmallBlockCapacity());
  EXPECT_NE(mrm_SmallBlockCapacity().SetOverheadMin(1), mrm_SmallBlockCapacity());
  EXPECT_NE(mrm_SmallBlockCapacity().SetOverheadFactor(0.2), mrm_SmallBlockCapacity());
}

TEST(Consumption, PeakTakesNoPartInEqualityZeroOrSum) {
  mrm_Consumption a;
  mrm_Consumption b;
  EXPECT_TRUE(a.IsZero());
  // Only the peak differs from here on, so the record must still equal an untouched one and count
  // as zero.
  b.m_PeakPinnedBytes = 4096;
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b.IsZero());
  a.m_BlockCount = 2;
  a.m_PinnedBlockCount = 1;
  a.m_PinnedBytes = 65536;
  a.m_PeakPinnedBytes = 131072;
  a.m_Type1UnpinnedBytes = 3;
  a.m_Type0UnpinnedBytes = 4;
  EXPECT_NE(a, b);
  EXPECT_FALSE(a.IsZero());
  mrm_Consumption const sum = a + a;
  EXPECT_EQ(sum.m_BlockCount, 4);
  EXPECT_EQ(sum.m_PinnedBlockCount, 2);
  EXPECT_EQ(sum.m_PinnedBytes, 131072);
  // Two records may have reached their peaks at different times, so adding the peaks would give a
  // total that need not have occurred.
  EXPECT_EQ(sum.m_PeakPinnedBytes, 0);
  EXPECT_EQ(sum.m_Type1UnpinnedBytes, 6);
  EXPECT_EQ(sum.m_Type0UnpinnedBytes, 8);
  // Two 4-byte counts and four 8-byte totals: 8 + 32 = 40, with no padding.
  EXPECT_EQ(sizeof(mrm_Consumption), 40u);

  mrm_SmallBlockConsumption s;
  EXPECT_TRUE(s.IsZero());
  s.m_AllocationCount = 1;
  EXPECT_FALSE(s.IsZero());
  s.Reset();
  EXPECT_TRUE(s.IsZero());
}

}  // namespace
