/*
 * Makes the allocations inside manager operations fail one after another and checks that each
 * failure leaves no trace. Each test hands the operation and a check to FailEachAllocation, which
 * repeats the operation until it succeeds and runs the check after every failure. The code after
 * the walk then works with the result of the successful run. It is compiled only where the test
 * hooks are defined.
 */
#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include "allocation_failure.h"
#include "manager_fixture.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "schedule_text.h"

namespace {

// In the schedule below, a belongs to step 1 and b to step 2, so which of them can start up tells
// which step the manager is in.
mrm_TestLabel const a(1, 0, 0);
mrm_TestLabel const b(2, 0, 0);

class ManagerAllocationFailure : public ManagerTest {};

// A failed BeginPhase leaves the step unentered and unplanned, so the retry
// still enters the first step.
TEST_F(ManagerAllocationFailure, BeginPhaseRollsBack) {
  {
    // The schedule is destroyed at the end of this block, so what the manager needs from it later
    // has to outlive it.
    mrm_Schedule schedule;
    for (int step = 1; step <= 2; ++step) {
      schedule.BeginPhase(mrm_StepPhaseLabel(step));
      schedule.AddLargeBlockPool(step == 1 ? a : b, Hi(1 << 16), 0);
      schedule.AddLargeBlockPool(mrm_TestLabel(10 + step, 0, 0), Hi(1 << 16), 0);
      schedule.EndPhase();
    }
    Manager().Adopt(schedule);
  }
  mrm_StepPhaseLabel const step(1);
  // After a failure, the planned pool a must not start and the phase must not accept a spot pool,
  // because step 1 does not count as entered.
  AllocationFailureWalk const walk = FailEachAllocation([&] { Manager().BeginPhase(step); },
                                                        [&] {
                                                          EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
                                                          EXPECT_EQ(mrm_LargeBlockPoolFactory::SpotStartup(
                                                                        b, step, mrm_Capacity()),
                                                                    nullptr);
                                                        });
  // Without at least one failure the check would never have run.
  EXPECT_GT(walk.failures, 0);
  EXPECT_NE(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
  // Had a failed attempt used up step 1, the retry would have entered step 2 and b would start
  // instead of a.
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(b), nullptr);
}

TEST_F(ManagerAllocationFailure, StartupRollsBack) {
  mrm_TestLabel const label(5, 0, 0);
  AllocationFailureWalk const walk = FailEachAllocation(
      [&] { mrm_PoolFactory::SpotStartup(label, mrm_JobPhaseLabel(), mrm_SmallBlockCapacity()); },
      [&] { EXPECT_EQ(mrm_PoolFactory::GetPool(label), nullptr); });
  EXPECT_GT(walk.failures, 0);
  mrm_Pool* pool = mrm_PoolFactory::GetPool(label);
  ASSERT_NE(pool, nullptr);
  void* p = pool->Alloc(8);
  // Even 8 bytes make the small-block pool take a whole block of 65536 bytes from its provider.
  EXPECT_EQ(mrm_GetConsumption(*pool->ConstGetProvider()).m_PinnedBytes, 65536);
  pool->Free(p);
}

TEST_F(ManagerAllocationFailure, DeclareRollsBack) {
  mrm_LargeBlockPool* pool =
      mrm_LargeBlockPoolFactory::SpotStartup(a, mrm_JobPhaseLabel(), mrm_Capacity().SetUnlimited());
  mrm_MemBlockID first = pool->Declare(1);
  pool->Release(first);  // a free slot for the next declaration
  mrm_MemBlockID id = 0;
  // Round 0 can use the slot freed above, while round 1 finds no released slot, so both cases of
  // declaring are put through the failures.
  for (int round = 0; round < 2; ++round) {
    AllocationFailureWalk const walk = FailEachAllocation([&] { id = pool->Declare(1); },
                                                          [&] {
                                                            // Only the successful declarations of earlier rounds
                                                            // count: 0 in the first round and 1 in the second.
                                                            EXPECT_EQ(mrm_GetConsumption(*pool).m_BlockCount, round);
                                                            EXPECT_TRUE(Manager().ConstGetJobConsumption() ==
                                                                        mrm_GetConsumption(*pool));
                                                          });
    EXPECT_GT(walk.failures, 0);
    EXPECT_EQ(pool->GetSize(id), 65536);
  }
  EXPECT_EQ(mrm_GetConsumption(*pool).m_BlockCount, 2);
}

}  // namespace

#endif
