#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "cam/cam_IOThreadTask.h"
#include "cam_test_support.h"
#include "thr/thr_ThreadPool.h"

namespace {

class PurgeTaskTest : public CamTest {};

// Under a 1 MiB limit an item holds a block of 786,480 bytes; asking for
// 524,336 more needs the item purged.
uint32_t const kItemRequest = 600000;
uint32_t const kRequest = 400000;

TEST_F(PurgeTaskTest, WithoutTaskTheAllocatingThreadPurges) {
  Manager().SetMemoryLimit(1048576);
  int const list = Manager().AddPurgeList(1);
  BlockItem item(kItemRequest);
  Manager().AddItem(list, cam_CachePolicyAppend, &item, &item);
  uint32_t blockSize = 0;
  void* p = Manager().Alloc(kRequest, blockSize);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(blockSize, 524336u);
  EXPECT_TRUE(item.Purged());
  EXPECT_EQ(item.m_PurgedOn, std::this_thread::get_id());
  EXPECT_EQ(Totals().m_Total, blockSize);
  Manager().Free(p);
}

TEST_F(PurgeTaskTest, NothingToPurgeEndsInTheHandler) {
  Manager().SetMemoryLimit(1048576);
  int const list = Manager().AddPurgeList(1);
  BlockItem item(kItemRequest);
  Manager().AddItem(list, cam_CachePolicyAppend, &item, &item);
  ASSERT_TRUE(Manager().RemoveItem(&item));
  ::testing::internal::CaptureStderr();
  uint32_t blockSize = 7;
  void* p = Manager().Alloc(kRequest, blockSize);
  std::string const text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(blockSize, 0u);
  EXPECT_EQ(text.rfind("Error: program out of memory!\n", 0), 0u) << text;
  EXPECT_FALSE(item.Purged());
}

// Frees nothing, and while it is purged lists another item on a list that
// the walk under way has already passed.
class ListingItem : public cam_MemoryItem {
 public:
  ListingItem(int list, cam_MemoryItem* late) : m_List(list), m_Late(late) {}
  uint32_t GetSize() override { return 0; }
  uint32_t PurgeMemory() override {
    if (m_Late) Manager().AddItem(m_List, cam_CachePolicyPrepend, m_Late, m_Late);
    m_Late = nullptr;
    return 0;
  }

 private:
  int m_List;
  cam_MemoryItem* m_Late;
};

// A purge round that frees nothing must not mark the lists empty when an
// item came in meanwhile: the allocation then purges that item instead of
// ending in the handler.
TEST_F(PurgeTaskTest, ItemListedDuringAFruitlessPurgeIsPurgedNext) {
  Manager().SetMemoryLimit(1048576);
  int const early = Manager().AddPurgeList(1);
  int const later = Manager().AddPurgeList(1);
  BlockItem late(kItemRequest);
  ListingItem lister(early, &late);
  Manager().AddItem(later, cam_CachePolicyAppend, &lister, &lister);
  ::testing::internal::CaptureStderr();
  uint32_t blockSize = 0;
  void* p = Manager().Alloc(kRequest, blockSize);
  std::string const text = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(p, nullptr);
  EXPECT_TRUE(late.Purged());
  EXPECT_EQ(text, "");
  Manager().Free(p);
  Manager().RemoveItem(&late);
}

// Waits, bounded, for the worker to finish its task.
bool WorkerIdle(int slot) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (thr_ThreadPool::Instance().GetThreadTask(slot) != nullptr) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

bool PurgedWithin(BlockItem const& item) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!item.Purged()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// The stop request holds for the rest of the process: this runs in a child.
TEST_F(PurgeTaskTest, TaskOnAPoolWorkerServesAWaitingAllocationAndStops) {
  CAM_IN_CHILD(nullptr, "", "", {
    Manager().SetMemoryLimit(1048576);
    int const list = Manager().AddPurgeList(1);
    // Past the high threshold with nothing cached, the task purges as soon
    // as it starts: then it is known to run.
    uint32_t liveSize = 0;
    void* live = Manager().Alloc(60000, liveSize);
    BlockItem first(kItemRequest);
    Manager().AddItem(list, cam_CachePolicyAppend, &first, &first);
    thr_ThreadPool::Instance().AddThreads(1, thr_ThreadPool::e_general);
    ASSERT_TRUE(thr_ThreadPool::Instance().RunTask(new cam_IOThreadTask(&Manager()), false, 0));
    ASSERT_TRUE(PurgedWithin(first));
    EXPECT_NE(first.m_PurgedOn, std::this_thread::get_id());

    // This allocation cannot be served until the task purges the item.
    BlockItem item(kItemRequest);
    Manager().AddItem(list, cam_CachePolicyAppend, &item, &item);
    uint32_t blockSize = 0;
    void* p = Manager().Alloc(kRequest, blockSize);
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(item.Purged());
    EXPECT_NE(item.m_PurgedOn, std::this_thread::get_id());
    Manager().Free(p);
    Manager().StopPurgeTask();
    EXPECT_TRUE(WorkerIdle(0));
    thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();

    // Allocations now purge on their own thread.
    Manager().ClearFreeList();
    BlockItem second(kItemRequest);
    Manager().AddItem(list, cam_CachePolicyAppend, &second, &second);
    p = Manager().Alloc(kRequest, blockSize);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(second.m_PurgedOn, std::this_thread::get_id());
    Manager().Free(p);
    Manager().Free(live);
  });
}

TEST_F(PurgeTaskTest, StopAskedBeforeTheTaskStartsEndsItsFirstRound) {
  CAM_IN_CHILD(nullptr, "", "", {
    Manager().StopPurgeTask();
    thr_ThreadPool::Instance().AddThreads(1, thr_ThreadPool::e_general);
    ASSERT_TRUE(thr_ThreadPool::Instance().RunTask(new cam_IOThreadTask(&Manager()), false, 0));
    EXPECT_TRUE(WorkerIdle(0));
    thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();
  });
}

}  // namespace
