/*
 * Applies random operations to three large-block and two small-block pools and checks after each
 * step that the job's consumption equals the sum over the pools. ExpectSound checks that the
 * figures within one consumption agree with each other. Every seed starts from a rebooted manager,
 * so the totals of one run do not reach into the next. Many operations get ids that are foreign,
 * released or made up, and the sums must hold after those too.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "manager_fixture.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_TestLabel.h"

namespace {

class PoolRandom : public ManagerTest {};

// Pinned blocks are a part of all blocks, and the peak can never lie below the present pinned
// bytes. The checks do not stop the run; who tells which record failed.
void ExpectSound(mrm_Consumption const& c, char const* who) {
  EXPECT_GE(c.m_BlockCount, 0) << who;
  EXPECT_GE(c.m_PinnedBlockCount, 0) << who;
  EXPECT_LE(c.m_PinnedBlockCount, c.m_BlockCount) << who;
  EXPECT_GE(c.m_PinnedBytes, 0) << who;
  EXPECT_GE(c.m_Type1UnpinnedBytes, 0) << who;
  EXPECT_GE(c.m_Type0UnpinnedBytes, 0) << who;
  EXPECT_GE(c.m_PeakPinnedBytes, c.m_PinnedBytes) << who;
}

// Blocks move between three large-block pools, two small-block pools
// allocate, free and restart; the tear-down at the end frees what is left.
TEST_F(PoolRandom, JobEqualsTheSumOfItsPools) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    Manager().TestReboot();
    // The generator's sequence is fixed by the C++ standard, and the code takes remainders instead
    // of using a distribution, so a failing seed repeats everywhere.
    std::mt19937 random(seed);
    std::vector<mrm_LargeBlockPool*> large;
    for (int i = 0; i < 3; ++i)
      large.push_back(mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(10 + i, 0, 0), mrm_JobPhaseLabel(),
                                                             mrm_Capacity().SetUnlimited()));
    mrm_SmallBlockCapacity const capacities[] = {mrm_SmallBlockCapacity(),
                                                 mrm_SmallBlockCapacity().SetOverheadMin(100000)};
    std::vector<mrm_Pool*> small;
    for (int i = 0; i < 2; ++i)
      small.push_back(mrm_PoolFactory::SpotStartup(mrm_TestLabel(20 + i, 0, 0), mrm_JobPhaseLabel(), capacities[i]));
    std::vector<mrm_MemBlockID> ids;
    std::vector<std::vector<void*>> out(2);

    for (int step = 0; step < 3000; ++step) {
      int const op = int(random() % 10);
      mrm_LargeBlockPool& pool = *large[random() % 3];
      // Any id, also one of another pool or one released: the store refuses.
      mrm_MemBlockID id = ids.empty() ? mrm_MemBlockID(random() % 5) : ids[random() % ids.size()];
      // The pool, the id and this index are drawn on every step, even if the operation uses none
      // of them.
      int const which = int(random() % 2);
      // Two of the ten operations allocate and at most three quarters of one frees, so allocations
      // pile up until a restart clears them.
      switch (op) {
        case 0:
          ids.push_back(pool.Declare(int(random() % 300000)));
          break;
        case 1:
          pool.Acquire(id);
          break;
        case 2:
          pool.Pin(id);
          break;
        case 3:
          pool.Unpin(id, random() % 2 ? mrm_ReleaseType1 : mrm_ReleaseType0);
          break;
        case 4:
          pool.Discard(id);
          break;
        case 5:
          // The id stays in ids after its release, so later steps try it again.
          pool.Release(id);
          break;
        case 6:
          // The target is drawn independently and is the source pool itself in about one case of
          // three.
          mrm_LargeBlockPool::TransferMemory(id, pool, *large[random() % 3]);
          break;
        case 7:
        case 8:
          // Alloc may return null; only real allocations are kept for freeing.
          if (void* p = small[which]->Alloc(int(random() % 5000))) out[which].push_back(p);
          break;
        case 9:
          if (!out[which].empty() && random() % 4) {
            small[which]->Free(out[which].back());
            out[which].pop_back();
          } else if (random() % 8 == 0) {
            // Starting the same label again must return the same object, with its earlier
            // allocations still out. They are then freed through the restarted pool.
            mrm_PoolFactory::Shutdown(small[which]);
            EXPECT_EQ(mrm_PoolFactory::SpotStartup(mrm_TestLabel(20 + which, 0, 0), mrm_JobPhaseLabel(),
                                                   capacities[which]),
                      small[which]);
            for (void* p : out[which]) small[which]->Free(p);
            out[which].clear();
          }
          break;
      }
      mrm_Consumption sum;
      for (mrm_LargeBlockPool* p : large) {
        ExpectSound(mrm_GetConsumption(*p), "large-block pool");
        sum = sum + mrm_GetConsumption(*p);
      }
      for (mrm_Pool* p : small) {
        ExpectSound(mrm_GetConsumption(*p->ConstGetProvider()), "provider");
        // The blocks of a small-block pool are counted at its provider, so that is the record to
        // add.
        sum = sum + mrm_GetConsumption(*p->ConstGetProvider());
        EXPECT_GE(mrm_GetConsumption(*p).m_AllocationCount, 0);
      }
      mrm_Consumption const job = Manager().ConstGetJobConsumption();
      ExpectSound(job, "job");
      // A mismatch ends the whole test at the first bad step, so the message names the operation
      // that caused it.
      ASSERT_TRUE(job == sum) << "step " << step << " op " << op;
    }
    // Allocations out belong to the allocator, not the pool.
    for (int i = 0; i < 2; ++i)
      for (void* p : out[i]) small[i]->Free(p);
  }
}

}  // namespace
