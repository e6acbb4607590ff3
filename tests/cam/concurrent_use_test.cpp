/*
 * Runs six threads against one manager with a 2 MiB limit while a purge task works on a pool
 * thread, then checks that no byte or item went missing. Each thread draws random actions and
 * keeps its items in its own result slot. The main thread joins them, stops the purge task and
 * waits for its pool slot to empty before it counts, since a purge still under way would change
 * the totals between reads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "cam/cam_IOThreadTask.h"
#include "cam_test_support.h"
#include "thr/thr_ThreadPool.h"

namespace {

int const kThreads = 6;
auto const kRunTime = std::chrono::milliseconds(1500);

struct ThreadResult {
  std::vector<std::unique_ptr<BlockItem>> m_Items;
  uint64_t m_Allocations = 0;
  uint64_t m_Purged = 0;
};

// Allocates, frees and lists items under a limit low enough that the purge
// task and the allocating threads purge all the time.
void Work(int list, unsigned seed, std::chrono::steady_clock::time_point end, ThreadResult& result) {
  // A fixed seed repeats each thread's sequence of random numbers, though not the interleaving
  // between threads.
  std::mt19937 random(seed);
  std::vector<std::pair<void*, uint32_t>> blocks;
  while (std::chrono::steady_clock::now() < end) {
    int const action = static_cast<int>(random() % 10);
    // A thread holding no block allocates whatever the action, which keeps the modulo below from
    // dividing by zero. With six blocks held, actions 0 to 3 fall through and free one instead.
    if ((action < 4 && blocks.size() < 6) || blocks.empty()) {
      uint32_t size = 0;
      void* p = Manager().Alloc(1 + random() % 70000, size);
      ++result.m_Allocations;
      if (p) blocks.emplace_back(p, size);
    } else if (action < 7) {
      size_t const at = random() % blocks.size();
      EXPECT_EQ(Manager().Free(blocks[at].first), blocks[at].second);
      blocks.erase(blocks.begin() + static_cast<long>(at));
    } else if (action < 9) {
      auto item = std::make_unique<BlockItem>(1 + random() % 30000);
      Manager().AddItem(list, random() % 2 ? cam_CachePolicyAppend : cam_CachePolicyPrepend, item.get(),
                        item.get());
      // Only the pointer moves, so the address already on the purge list stays valid, also when
      // the vector grows.
      result.m_Items.push_back(std::move(item));
    } else if (!result.m_Items.empty()) {
      size_t const at = random() % result.m_Items.size();
      BlockItem& item = *result.m_Items[at];
      // Either it was still listed, or the purge took it.
      bool const listed = Manager().RemoveItem(&item);
      // Expects a false answer from RemoveItem to mean that the purge has already set the item's
      // flag, not merely that the item was unlinked.
      EXPECT_NE(listed, item.Purged());
      result.m_Purged += !listed;
      result.m_Items.erase(result.m_Items.begin() + static_cast<long>(at));
    }
  }
  // Leaves the items as the only holders of live blocks, which the sum after the join relies on.
  for (auto const& [p, size] : blocks) Manager().Free(p);
}

class CountingHandler : public cam_MemoryErrorHandler {
 public:
  // Several allocating threads may run out of memory at once, hence the atomic counter.
  void OutOfMemory() override { m_Calls.fetch_add(1); }
  std::atomic<int> m_Calls{0};
};

TEST(CamConcurrentUseTest, ThreadsAllocateFreeAndListItemsWhileTheTaskPurges) {
  CAM_IN_CHILD(nullptr, "", "", {
    CountingHandler handler;
    Manager().SetMemoryErrorHandler(&handler);
    Manager().SetMemoryLimit(2 * 1048576);
    int const list = Manager().AddPurgeList(2);
    thr_ThreadPool::Instance().AddThreads(1, thr_ThreadPool::e_general);
    ASSERT_TRUE(thr_ThreadPool::Instance().RunTask(new cam_IOThreadTask(&Manager()), false, 0));

    auto const end = std::chrono::steady_clock::now() + kRunTime;
    std::vector<ThreadResult> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      // Three threads share each of the two lists. The results vector has its full size
      // beforehand, so these references stay valid.
      threads.emplace_back(Work, list + i % 2, 1000u + static_cast<unsigned>(i), end, std::ref(results[i]));
    }
    for (std::thread& thread : threads) thread.join();
    Manager().StopPurgeTask();
    while (thr_ThreadPool::Instance().GetThreadTask(0) != nullptr) std::this_thread::yield();
    thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();

    // No item is lost: each is listed or was purged, never both or neither.
    uint64_t live = 0;
    uint64_t allocations = 0;
    for (ThreadResult& result : results) {
      allocations += result.m_Allocations;
      // A purged item reports 0, so only blocks still held are added.
      for (auto const& item : result.m_Items) live += item->GetSize();
    }
    EXPECT_GT(allocations, 0u);
    CamTotals const totals = Totals();
    uint64_t purged = 0;
    EXPECT_EQ(totals.m_Total, live + totals.m_Cached);
    for (ThreadResult& result : results) {
      for (auto const& item : result.m_Items) {
        bool const listed = Manager().RemoveItem(item.get());
        EXPECT_NE(listed, item->Purged());
        purged += !listed;
      }
      purged += result.m_Purged;
    }
    EXPECT_GT(purged, 0u);
    results.clear();
    EXPECT_EQ(Totals().m_Total, Totals().m_Cached);
    Manager().SetMemoryErrorHandler(nullptr);
  });
}

}  // namespace
