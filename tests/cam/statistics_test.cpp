/*
 * Checks the memory accounting of the pool manager and of two singleton recorders, down to the
 * exact text they print. Tests on StatisticsTest go through Manager(): adding a pool or list gives
 * an id, setting a statistics file starts the counting, and allocations, frees and purges then
 * move the numbers that MemorySummary and PrintStatistics report. A block counts with its full
 * size, not the requested one. The recorder tests share one instance per process, so whatever a
 * test leaves there reaches the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "cam/cam_AllocationHolder.h"
#include "cam/cam_Pool.h"
#include "cam/cam_SizeRecorder.h"
#include "cam_test_support.h"

namespace {

class StatisticsTest : public CamTest {
 protected:
  void TearDown() override {
    // The manager is using a file owned by m_File, which is destroyed with the fixture after
    // TearDown; it has to let go of it before then.
    Manager().SetDbFile(nullptr);
    CamTest::TearDown();
  }
  int AddPool(char const* name) { return Manager().AddPools(1, &name); }
  MemoryFile m_File;
};

TEST_F(StatisticsTest, PoolCountsOnlyWithAStatisticsFile) {
  int const id = AddPool("quiet");
  cam_Pool* pool = Manager().GetPool(id);
  ASSERT_NE(pool, nullptr);
  void* p = pool->Alloc(100);
  // 4096 usable bytes plus 48 of overhead make the 4144 that AllocSize and Free report. Current
  // stays 0 because no statistics file is set.
  EXPECT_EQ(pool->AllocSize(p), 4144u);
  EXPECT_EQ(pool->ActualSizeForUse(p), 4096u);
  EXPECT_EQ(pool->Current(), 0u);
  EXPECT_EQ(pool->Free(p), 4144u);
  EXPECT_EQ(pool->MaxUsed(), 0u);
  EXPECT_EQ(Manager().GetPool(-1), nullptr);
  EXPECT_EQ(Manager().GetPool(id + 1000), nullptr);
}

TEST_F(StatisticsTest, PoolCountsBlockSizesAndKeepsItsMaxima) {
  char const* names[] = {"alpha", "beta"};
  int const first = Manager().AddPools(2, names);
  Manager().SetDbFile(m_File.File());
  cam_Pool* pool = Manager().GetPool(first + 1);
  EXPECT_STREQ(pool->Name(), "beta");
  EXPECT_EQ(pool->Id(), first + 1);
  void* a = pool->Alloc(100);
  // 5000 bytes take 8192 + 48 = 8240. With the first block that is 12384, printed below as
  // 0.011810 in units of 1048576 bytes.
  void* b = pool->Alloc(5000);
  EXPECT_EQ(pool->Current(), 4144u + 8240);
  pool->Free(b);
  EXPECT_EQ(pool->Current(), 4144u);
  EXPECT_EQ(pool->MaxUsed(), 4144u + 8240);
  // The reset lowers this maximum to what is in use now, 4144, not to zero. MaxUsed is untouched
  // and keeps 12384.
  Manager().ZeroMaxInPools();
  EXPECT_EQ(pool->MaxSinceReset(), 4144u);
  Manager().SetPoolLimit(first + 1, 3145728, 1048576, 0.5);
  pool->PrintStatistics();
  EXPECT_EQ(m_File.Text(),
            "poolId " + std::to_string(first + 1) +
                " (beta): current 0.003952 -- high 3.000000 -- low 1.000000 -- maxUsed 0.011810\n");

  uint32_t total, cached, allocationsAtMax;
  int poolCount, listCount, classCount;
  uint32_t *poolNow, *poolAtMax, *poolMaxSinceReset, *poolMaxUsed, *listNow, *listAtMax, *classNow, *classAtMax;
  Manager().MemorySummary(total, cached, poolCount, poolNow, poolAtMax, poolMaxSinceReset, poolMaxUsed, listCount,
                          listNow, listAtMax, classCount, classNow, classAtMax, allocationsAtMax);
  ASSERT_EQ(poolCount, first + 2);
  EXPECT_EQ(poolNow[first + 1], 4144u);
  EXPECT_EQ(poolMaxUsed[first + 1], 4144u + 8240);
  EXPECT_EQ(poolMaxSinceReset[first + 1], 4144u);
  EXPECT_EQ(classCount, 16);
  // b was freed, yet its 8240 bytes are still held in its size class, so they show up here and in
  // cached.
  EXPECT_EQ(classNow[1], 8240u);
  EXPECT_EQ(cached, 8240u);
  pool->Free(a);
}

TEST_F(StatisticsTest, OverflowWarningPastFactorTimesHigh) {
  Manager().SetDbFile(m_File.File());
  struct Row {
    uint32_t m_High;
    int m_QuietAllocations;
  };
  // One block counts 4144. With High 1000 the first one already warns; with High 4000 it stays
  // quiet and the second, at 8288, warns. A limit of 1.5 * High (1500 and 6000) fits both rows,
  // while 0.5 * 4000 = 2000 would warn at once.
  for (Row const row : {Row{1000, 0}, Row{4000, 1}}) {
    int const id = AddPool("watched");
    Manager().SetDbFile(m_File.File());
    Manager().SetPoolLimit(id, row.m_High, 500, 0.5);
    cam_Pool* pool = Manager().GetPool(id);
    pool->SetOverflowWarning(true);
    void* blocks[2] = {};
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < row.m_QuietAllocations; ++i) blocks[i] = pool->Alloc(1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    blocks[row.m_QuietAllocations] = pool->Alloc(1);
    uint32_t const current = 4144u * (row.m_QuietAllocations + 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "WARNING:pool " + std::to_string(id) + " (watched) overflows: Current " + std::to_string(current) +
                  ".000000, m_memoryHigh " + std::to_string(row.m_High) + ".000000\n");
    for (void* p : blocks) pool->Free(p);
  }
}

TEST_F(StatisticsTest, ListBytesFollowItemsAndPurges) {
  Manager().SetDbFile(m_File.File());
  int const list = Manager().AddPurgeList(1);
  BlockItem a(100), b(5000);
  Manager().AddItem(list, cam_CachePolicyAppend, &a, &a);
  Manager().AddItem(list, cam_CachePolicyAppend, &b, &b);
  uint32_t total, cached, allocationsAtMax;
  int poolCount, listCount, classCount;
  uint32_t *poolNow, *poolAtMax, *poolMaxSinceReset, *poolMaxUsed, *listNow, *listAtMax, *classNow, *classAtMax;
  auto summary = [&] {
    Manager().MemorySummary(total, cached, poolCount, poolNow, poolAtMax, poolMaxSinceReset, poolMaxUsed,
                            listCount, listNow, listAtMax, classCount, classNow, classAtMax, allocationsAtMax);
  };
  summary();
  ASSERT_GT(listCount, list);
  EXPECT_EQ(listNow[list], 4144u + 8240);
  // Asking for a single byte purges a whole item, the one appended first, so 4144 bytes are
  // reported.
  EXPECT_EQ(Manager().Purge(list, 1), 4144u);
  summary();
  EXPECT_EQ(listNow[list], 8240u);
  EXPECT_TRUE(Manager().RemoveItem(&b));
  summary();
  EXPECT_EQ(listNow[list], 0u);
}

TEST(AllocationHolderTest, TableOfLiveSizes) {
  cam_AllocationHolder& holder = cam_AllocationHolder::Instance();
  MemoryFile file;
  holder.SetSummaryFile(file.File());
  holder.Alloc(250, 8);
  holder.Alloc(3, 1048576);
  holder.Alloc(7, 524288);
  // Rows come in index order, not call order. The total is in units of 1048576 bytes: 1572872
  // gives 1.500008.
  holder.Summary();
  EXPECT_EQ(file.Text(), "3 -- 1048576\n7 -- 524288\n250 -- 8\ntotal 1.500008\n");

  ::testing::internal::CaptureStderr();
  // A wrong size is reported, but the slot is emptied all the same: 250 is missing from the next
  // table. The index 100000 gets the same message.
  holder.Free(250, 16);
  holder.Free(3, 1048576);
  holder.Free(100000, 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "allocation size doesn't match the free size\nallocation size doesn't match the free size\n");
  holder.Alloc(299, 1);
  holder.Summary();
  EXPECT_EQ(file.Text(),
            "3 -- 1048576\n7 -- 524288\n250 -- 8\ntotal 1.500008\n7 -- 524288\n299 -- 1\ntotal 0.500001\n");
  holder.Free(7, 524288);
  holder.Free(299, 1);
  holder.SetSummaryFile(nullptr);
  holder.Summary();
}

TEST(AllocationHolderTest, SummaryTotalIsNotCutAtFourGibibytes) {
  cam_AllocationHolder& holder = cam_AllocationHolder::Instance();
  MemoryFile file;
  holder.SetSummaryFile(file.File());
  // Two sizes of 2^31 add up to 2^32, which a 32-bit sum would wrap to 0.
  holder.Alloc(0, 0x80000000u);
  holder.Alloc(1, 0x80000000u);
  holder.Summary();
  EXPECT_EQ(file.Text(), "0 -- -2147483648\n1 -- -2147483648\ntotal 4096.000000\n");
  holder.Free(0, 0x80000000u);
  holder.Free(1, 0x80000000u);
  holder.SetSummaryFile(nullptr);
}

TEST(SizeRecorderTest, HistogramBinsAndLabels) {
  cam_SizeRecorder& recorder = cam_SizeRecorder::Instance();
  MemoryFile file;
  recorder.SetSummaryFile(file.File());
  // A bin is named after its upper bound and includes it: 1 and 2 fall into 2 Bytes, 3 into 4
  // Bytes. The shares count four sizes in all, so an earlier Register would change them.
  recorder.Register(1);
  recorder.Register(2);
  recorder.Register(3);
  recorder.Register(UINT32_MAX);
  recorder.Summary();
  std::string const text = file.Text();
  std::string const header = "BinSize -- TotalSize -- Size Percentage -- TotalNum -- Num Percentage\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  // The leading newline ties the match to a line start; otherwise "2 Bytes" would also be found
  // inside "32 Bytes".
  EXPECT_NE(text.find("\n2 Bytes -- 3.000000 -- 0.000000 -- 2.000000 -- 0.500000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n4 Bytes -- 3.000000 -- 0.000000 -- 1.000000 -- 0.250000\n"), std::string::npos);
  EXPECT_NE(text.find("\n1 KB -- 0.000000 -- 0.000000 -- 0.000000 -- 0.000000\n"), std::string::npos);
  EXPECT_NE(text.find("\n2 GB -- 0.000000"), std::string::npos);
  EXPECT_NE(text.find("\n4 GB -- 4294967295.000000 -- 1.000000 -- 1.000000 -- 0.250000\n"), std::string::npos);
  EXPECT_NE(text.find("\n32 GB -- 0.000000"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 1 + 35 + 2);
}

}  // namespace
