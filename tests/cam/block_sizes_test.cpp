/*
 * Checks how the cache manager turns a request into a block and what becomes of that block once it
 * is freed. Sizes are rounded up to a class, freed blocks of the smaller classes stay cached, and
 * the running totals tell cached bytes from released ones. Later tests lower the memory limit to
 * bring thresholds, give-back, purging and the out-of-memory handler into play. The exact totals
 * hold only because the fixture resets the process-wide manager around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cam_test_support.h"

namespace {

struct SizeRow {
  uint32_t m_Request;
  int m_Class;
  uint32_t m_Block;
};

class BlockSizeTest : public CamTest {};

// Counts calls instead of printing the default message, so a test can tell a request refused
// outright from one that ran out of memory.
class RecordingHandler : public cam_MemoryErrorHandler {
 public:
  void OutOfMemory() override { ++m_Calls; }
  int m_Calls = 0;
};


TEST_F(BlockSizeTest, RequestsGetTheirClassesBlockSize) {
  // The rows sit on both sides of class limits. Each block here is a multiple of 4,096 plus 48
  // bytes: 4,097 gives 8,192 + 48 = 8,240, and 1,048,577 gives 257 * 4,096 + 48 = 1,052,720.
  std::vector<SizeRow> const rows = {{1, 0, 4144},          {4096, 0, 4144},          {4097, 1, 8240},
                                     {12289, 3, 16432},     {1048576, 15, 1048624},   {1048577, 16, 1052720},
                                     {1048608, 16, 1052720}, {1048609, 16, 1052720}};
  for (SizeRow const& row : rows) {
    SCOPED_TRACE(row.m_Request);
    EXPECT_EQ(Manager().GetSizeClass(row.m_Request), row.m_Class);
    uint32_t blockSize = 0;
    void* p = Manager().Alloc(row.m_Request, blockSize);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(blockSize, row.m_Block);
    EXPECT_EQ(Manager().AllocSize(p), row.m_Block);
    EXPECT_EQ(Manager().ActualSizeForUse(p), row.m_Block - kBinHeader);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(Manager().Free(p), row.m_Block);
  }
  EXPECT_EQ(Manager().AllocSize(nullptr), 0u);
  EXPECT_EQ(Manager().ActualSizeForUse(nullptr), 0u);
  EXPECT_EQ(Manager().Free(nullptr), 0u);
}

TEST_F(BlockSizeTest, ZeroBytesGiveNullAndNoBlock) {
  // Starts non-zero so that the check below proves Alloc wrote the size.
  uint32_t blockSize = 99;
  EXPECT_EQ(Manager().Alloc(0, blockSize), nullptr);
  EXPECT_EQ(blockSize, 0u);
  EXPECT_EQ(Manager().GetSizeClass(0), -1);
  EXPECT_EQ(Manager().GetAllocationSize(-1, 0), 0u);
}

TEST_F(BlockSizeTest, FreedBlockComesBackForTheSameSize) {
  uint32_t blockSize = 0;
  void* p = Manager().Alloc(100, blockSize);
  CamTotals const held = Totals();
  EXPECT_EQ(Manager().Free(p), 4144u);
  CamTotals const freed = Totals();
  EXPECT_EQ(freed.m_Total, held.m_Total);
  EXPECT_EQ(freed.m_Cached, held.m_Cached + 4144);
  // 200 bytes fall in class 0 like the 100 before, so the cached block is handed out again and the
  // total does not move.
  void* q = Manager().Alloc(200, blockSize);
  EXPECT_EQ(q, p);
  CamTotals const again = Totals();
  EXPECT_EQ(again.m_Total, held.m_Total);
  EXPECT_EQ(again.m_Cached, held.m_Cached);
  Manager().Free(q);
}

TEST_F(BlockSizeTest, UncachedClassGoesBackToTheCoreAllocator) {
  uint32_t blockSize = 0;
  CamTotals const before = Totals();
  // Requests above 1,048,576 bytes fall in class 16, which is not cached. 2,000,000 rounds up to
  // 489 * 4,096 = 2,002,944, and freeing the block lowers the total at once.
  void* p = Manager().Alloc(2000000, blockSize);
  EXPECT_EQ(blockSize, 2002944u + kBinHeader);
  EXPECT_EQ(Totals().m_Total, before.m_Total + blockSize);
  Manager().Free(p);
  EXPECT_EQ(Totals().m_Total, before.m_Total);
  EXPECT_EQ(Totals().m_Cached, before.m_Cached);
}

TEST_F(BlockSizeTest, GiveBackStartsWithTheLargestClass) {
  Manager().SetMemoryLimit(1048576);
  ASSERT_EQ(Totals().m_Total, 0u);
  std::vector<void*> blocks;
  uint32_t blockSize = 0;
  // 20 * 4,144 = 82,880 and 45 * 16,432 = 739,440 make up the 822,320 bytes expected after the
  // frees.
  for (int i = 0; i < 20; ++i) blocks.push_back(Manager().Alloc(1, blockSize));
  for (int i = 0; i < 45; ++i) blocks.push_back(Manager().Alloc(16384, blockSize));
  for (void* p : blocks) ASSERT_NE(p, nullptr);
  for (void* p : blocks) Manager().Free(p);
  ASSERT_EQ(Totals().m_Total, 822320u);
  ASSERT_EQ(Totals().m_Cached, 822320u);

  // 822,320 + 32,816 passes the high threshold of 838,860; one 16,432 block
  // of class 3 makes room, where class 0 would have needed four.
  void* p = Manager().Alloc(32768, blockSize);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(blockSize, 32816u);
  EXPECT_EQ(Totals().m_Total, 838704u);
  EXPECT_EQ(Totals().m_Cached, 805888u);
  Manager().Free(p);
}

TEST_F(BlockSizeTest, RequestsNearFourGibibytes) {
  RecordingHandler handler;
  Manager().SetMemoryErrorHandler(&handler);
  uint32_t blockSize = 7;
  // The block would not fit in 32 bits: refused at once.
  EXPECT_EQ(Manager().Alloc(UINT32_MAX, blockSize), nullptr);
  EXPECT_EQ(blockSize, 0u);
  // UINT32_MAX rounds up to 4,294,967,296, so the size has to be computed in 64 bits; in 32 bits
  // it would wrap to 48 and pass for a tiny block.
  EXPECT_EQ(Manager().GetAllocationSize(Manager().GetSizeClass(UINT32_MAX), UINT32_MAX), 4294967296u + 48);
  EXPECT_EQ(handler.m_Calls, 0);
  // It fits in 32 bits but not under the limit: the handler is told.
  blockSize = 7;
  // The request rounds up to 0xFFFFF000, and 48 more still stays below 2^32, so it is the 20 MiB
  // limit that stops it.
  EXPECT_EQ(Manager().Alloc(0xFFFFF000u - 48, blockSize), nullptr);
  EXPECT_EQ(blockSize, 0u);
  EXPECT_EQ(handler.m_Calls, 1);
  EXPECT_EQ(Totals().m_Total, 0u);
}

TEST_F(BlockSizeTest, DefaultHandlerWritesItsAdviceAndAllocationAnswersNull) {
  Manager().SetMemoryLimit(1048576);
  ::testing::internal::CaptureStderr();
  uint32_t blockSize = 7;
  void* p = Manager().Alloc(2 * 1048576, blockSize);
  std::string const text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(blockSize, 0u);
  EXPECT_EQ(text,
            "Error: program out of memory!\n"
            "       please set a break point at cam_MemoryErrorHandler::OutOfMemory() for more information\n");
  // A later request that fits is served as usual.
  p = Manager().Alloc(10, blockSize);
  EXPECT_NE(p, nullptr);
  Manager().Free(p);
}

TEST_F(BlockSizeTest, ThresholdsFollowTheLimit) {
  // Under a 1 MiB limit the high threshold is 838,860: 202 blocks of 4,144
  // fit below it and more up to the limit itself.
  Manager().SetMemoryLimit(1048576);
  RecordingHandler handler;
  Manager().SetMemoryErrorHandler(&handler);
  std::vector<void*> blocks;
  uint32_t blockSize = 0;
  while (void* p = Manager().Alloc(1, blockSize)) {
    blocks.push_back(p);
    if (blocks.size() > 300) break;
  }
  // 253 * 4,144 = 1,048,432 leaves 144 bytes under the limit, so the 254th request fails and calls
  // the handler once.
  EXPECT_EQ(blocks.size(), 1048576u / 4144);
  EXPECT_EQ(handler.m_Calls, 1);
  for (void* p : blocks) Manager().Free(p);
}

TEST_F(BlockSizeTest, LimitBelowTheTotalIsSetOnceTheTotalFits) {
  uint32_t blockSize = 0;
  void* live = Manager().Alloc(500000, blockSize);
  int const list = Manager().AddPurgeList(1);
  // The item's block takes 2,002,992 bytes and the live one 524,336, together 2,527,328, which is
  // over the 1 MiB limit set next.
  BlockItem item(2000000);
  Manager().AddItem(list, cam_CachePolicyAppend, &item, &item);
  // The limit drops below the total, then a later limit first purges the
  // excess over the current one.
  Manager().SetMemoryLimit(1048576);
  Manager().SetMemoryLimit(4 * 1048576);
  EXPECT_TRUE(item.Purged());
  EXPECT_EQ(Totals().m_Total, blockSize);
  EXPECT_EQ(Totals().m_Cached, 0u);
  Manager().RemoveItem(&item);
  Manager().Free(live);
}

}  // namespace
