/*
 * Checks settings that the manager takes from environment variables. Each case runs in a child
 * process, because the variable has to be set before the manager is first used. The alignment
 * cases compare block sizes near the top of the largest cached class, and the tolerance cases
 * predict at which allocation each snapshot of the maximum is taken.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cam_test_support.h"

namespace {

uint32_t BlockOf(uint32_t n) {
  uint32_t blockSize = 0;
  void* p = Manager().Alloc(n, blockSize);
  Manager().Free(p);
  return blockSize;
}

TEST(CamEnvironmentTest, AlignmentWidensTheLargestClass) {
  // The setting adds 32 bytes to class 15: 1,048,576 + 32 + 48 = 1,048,656. The first two requests
  // reuse one cached block, so the totals count it once.
  CAM_IN_CHILD("FNR_CAM_MEMORY_ALIGNMENT", "1", "", {
    EXPECT_EQ(BlockOf(1048576), 1048656u);
    EXPECT_EQ(BlockOf(1048608), 1048656u);
    EXPECT_EQ(BlockOf(1048609), 1052720u);
    EXPECT_EQ(BlockOf(4096), 4144u);
    // Class 16 is not cached when freed.
    EXPECT_EQ(Totals().m_Total, 1048656u + 4144);
    EXPECT_EQ(Totals().m_Cached, 1048656u + 4144);
  });
}

TEST(CamEnvironmentTest, AlignmentAtOrBelowZeroChangesNothing) {
  for (char const* value : {"0", "-3", "text"}) {
    SCOPED_TRACE(value);
    CAM_IN_CHILD("FNR_CAM_MEMORY_ALIGNMENT", value, "", {
      EXPECT_EQ(BlockOf(1048576), 1048624u);
      EXPECT_EQ(BlockOf(1048608), 1052720u);
    });
  }
}

// The snapshot of the maximum point is taken each time the total passes the
// last snapshot's total by more than the tolerance.
void FillAndWatchSnapshots(uint64_t tolerance) {
  // 210 blocks of 1,048,624 bytes come to about 220 million, far past the default limit.
  Manager().SetMemoryLimit(UINT32_MAX);
  MemoryFile file;
  Manager().SetDbFile(file.File());
  uint32_t blockSize = 0;
  // Zero-byte requests give no block but are counted, so the allocation at index i is number i +
  // 4.
  for (int i = 0; i < 3; ++i) Manager().Alloc(0, blockSize);
  uint64_t lastTotal = 0;
  uint32_t lastCount = 0;
  std::vector<void*> blocks;
  for (int i = 0; i < 210; ++i) {
    void* p = Manager().Alloc(1048576, blockSize);
    ASSERT_NE(p, nullptr);
    blocks.push_back(p);
    CamTotals const now = Totals();
    if (now.m_Total - lastTotal > tolerance) {
      EXPECT_EQ(now.m_AllocationsAtMax, static_cast<uint32_t>(i + 4)) << "at " << now.m_Total;
      lastTotal = now.m_Total;
      lastCount = now.m_AllocationsAtMax;
    } else {
      EXPECT_EQ(now.m_AllocationsAtMax, lastCount) << "at " << now.m_Total;
    }
  }
  // Detached before the local stream is closed on return.
  Manager().SetDbFile(nullptr);
  for (void* p : blocks) Manager().Free(p);
  Manager().ClearFreeList();
}

TEST(CamEnvironmentTest, SnapshotsEveryHundredMebibytesByDefault) {
  CAM_IN_CHILD(nullptr, "", "", {
    FillAndWatchSnapshots(104857600);
    // Blocks of 1,048,624: the 100th and the 200th passed the tolerance.
    EXPECT_EQ(Totals().m_AllocationsAtMax, 203u);
  });
}

TEST(CamEnvironmentTest, TrackingToleranceFromTheEnvironment) {
  // Five blocks make 5,243,120 bytes, 240 more than the tolerance, so every fifth block brings a
  // snapshot.
  CAM_IN_CHILD("FNR_CAM_TRACKINGTOL", "5", "^current cache manager maximum point tracking tolerance 5 MB$",
               { FillAndWatchSnapshots(5 * 1048576); });
  CAM_IN_CHILD("FNR_CAM_TRACKINGTOL", "-7", "^current cache manager maximum point tracking tolerance 0 MB$",
               { FillAndWatchSnapshots(0); });
  // 4,096 MB is 2^32 bytes, more than a 32-bit total can reach, so no snapshot is taken.
  CAM_IN_CHILD("FNR_CAM_TRACKINGTOL", "4096", "tolerance 4096 MB$", {
    FillAndWatchSnapshots(UINT64_MAX);
    EXPECT_EQ(Totals().m_AllocationsAtMax, 0u);
  });
}

}  // namespace
