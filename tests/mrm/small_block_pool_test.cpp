/*
 * Checks how a small-block pool reports its memory need to the large-block pool behind it, its
 * provider. Client bytes are counted on the pool, while the provider sees one accounting block
 * that grows in steps of 65,536 bytes and does not shrink when memory is freed. The tests start
 * the pool through the factory, allocate and free, and compare the consumption of pool, provider
 * and job. Others cover refused requests, shutdown and restart, and sizes beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "allocation_failure.h"
#include "manager_fixture.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"

namespace {

mrm_TestLabel const label(5, 0, 0);

class SmallBlockPool : public ManagerTest {
 protected:
  // Starts the pool in the job phase. The result is null when the pool is already running, so a
  // test that wants a second start has to shut something down first.
  static mrm_Pool* Start(mrm_SmallBlockCapacity const& capacity = mrm_SmallBlockCapacity()) {
    return mrm_PoolFactory::SpotStartup(label, mrm_JobPhaseLabel(), capacity);
  }
  // Returns a copy of the provider's counts at the moment of the call, so it has to be called
  // again after each step.
  static mrm_Consumption Provider(mrm_Pool const& pool) { return mrm_GetConsumption(*pool.ConstGetProvider()); }
};

TEST_F(SmallBlockPool, NeedIsCountedInWholeBlocksThatNeverShrink) {
  mrm_Pool* pool = Start();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->ConstGetLabel(), label);
  EXPECT_EQ(mrm_PoolFactory::GetPool(label), pool);
  void* p = pool->Alloc(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(Provider(*pool).m_PinnedBytes, 65536);
  EXPECT_EQ(mrm_GetConsumption(*pool).m_BytesOutToClient, 100);
  EXPECT_EQ(mrm_GetConsumption(*pool).m_AllocationCount, 1);
  // Freeing clears the client counts but leaves the provider's block pinned at its highest need.
  pool->Free(p);
  EXPECT_TRUE(mrm_GetConsumption(*pool).IsZero());
  EXPECT_EQ(Provider(*pool).m_PinnedBytes, 65536);
  // 1.15 x 60,000 = 69,000 needs a second block, in the same accounting block.
  void* q = pool->Alloc(60000);
  EXPECT_EQ(Provider(*pool).m_PinnedBytes, 131072);
  EXPECT_EQ(Provider(*pool).m_BlockCount, 1);
  EXPECT_EQ(Provider(*pool).m_PinnedBlockCount, 1);
  EXPECT_TRUE(Manager().ConstGetJobConsumption() == Provider(*pool));
  pool->Free(q);
  pool->Free(nullptr);
}

TEST_F(SmallBlockPool, OverheadMinimumRaisesTheNeed) {
  // The minimum of 200,000 outweighs 15 percent of one byte. The need is above three blocks
  // (196,608), so four are pinned: 4 x 65,536 = 262,144.
  mrm_Pool* pool = Start(mrm_SmallBlockCapacity().SetOverheadMin(200000));
  void* p = pool->Alloc(1);
  EXPECT_EQ(Provider(*pool).m_PinnedBytes, 262144);
  pool->Free(p);
}

TEST_F(SmallBlockPool, RefusedRequestsCountNothing) {
  mrm_Pool* pool = Start();
  EXPECT_EQ(pool->Alloc(-1), nullptr);
#ifdef PLINTOR_TEST_HOOKS
  {
    ScopedAllocationFailure fail(1);
    EXPECT_EQ(pool->Alloc(10), nullptr);
  }
  // The allocation succeeds, the accounting block cannot be declared.
  {
    ScopedAllocationFailure fail(2);
    EXPECT_EQ(pool->Alloc(10), nullptr);
  }
#endif
  // A request that fails at a later stage must undo what it had counted before, so pool, provider
  // and job all have to read zero.
  EXPECT_TRUE(mrm_GetConsumption(*pool).IsZero());
  EXPECT_TRUE(Provider(*pool).IsZero());
  EXPECT_TRUE(Manager().ConstGetJobConsumption().IsZero());
}

TEST_F(SmallBlockPool, ShutdownDropsTheAccountingBlockAndRestartReArms) {
  mrm_Pool* pool = Start();
  mrm_LargeBlockPool* provider = pool->ConstGetProvider();
  void* p = pool->Alloc(100);
  // A block declared directly on the provider, next to the pool's accounting block. It gives 2 x
  // 65,536 pinned and shows below that shutting down the pool removes the pool's block only.
  mrm_MemBlockID own = provider->Declare(1);
  provider->Acquire(own);
  EXPECT_EQ(mrm_GetConsumption(*provider).m_PinnedBytes, 131072);
  mrm_PoolFactory::Shutdown(pool);
  EXPECT_EQ(mrm_PoolFactory::GetPool(label), nullptr);
  mrm_Consumption const after = mrm_GetConsumption(*provider);
  EXPECT_EQ(after.m_PinnedBytes, 65536);
  EXPECT_EQ(after.m_BlockCount, 1);
  EXPECT_EQ(after.m_PinnedBlockCount, 1);
  mrm_PoolFactory::Shutdown(nullptr);
  // Shutting down a null pool or one that is already shut down is accepted and changes nothing
  // checked here.
  mrm_PoolFactory::Shutdown(pool);

  // The restart hands back the same pool and provider objects, with zero counts and the new
  // capacity in force.
  mrm_Pool* again = Start(mrm_SmallBlockCapacity().SetOverheadMin(1));
  EXPECT_EQ(again, pool);
  EXPECT_EQ(again->ConstGetProvider(), provider);
  EXPECT_TRUE(mrm_GetConsumption(*again).IsZero());
  EXPECT_EQ(mrm_GetCapacity(*again), mrm_SmallBlockCapacity().SetOverheadMin(1));
  // The allocation made before the shutdown stays valid, and goes back
  // without touching the new count.
  void* q = again->Alloc(10);
  again->Free(p);
  EXPECT_EQ(mrm_GetConsumption(*again).m_AllocationCount, 1);
  EXPECT_EQ(mrm_GetConsumption(*again).m_BytesOutToClient, 10);
  again->Free(q);
  provider->Release(own);
}

TEST_F(SmallBlockPool, ProviderShutDownAloneKeepsNoStaleAccountingBlock) {
  mrm_Pool* pool = Start();
  void* p = pool->Alloc(100);
  // Only the provider is shut down, not the pool. The next start must still succeed and must not
  // go on using the accounting block that went with the provider.
  mrm_LargeBlockPoolFactory::Shutdown(pool->ConstGetProvider());
  EXPECT_EQ(Start(), pool);
  EXPECT_TRUE(Provider(*pool).IsZero());
  EXPECT_TRUE(Manager().ConstGetJobConsumption().IsZero());
  pool->Free(p);
}

TEST_F(SmallBlockPool, StartsOnlyInARunningPhase) {
  // Step 1 was not begun, so the start is refused and no pool is left registered under the label.
  EXPECT_EQ(mrm_PoolFactory::SpotStartup(label, mrm_StepPhaseLabel(1), mrm_SmallBlockCapacity()), nullptr);
  EXPECT_EQ(mrm_PoolFactory::GetPool(label), nullptr);
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(Start(), nullptr);
}

TEST_F(SmallBlockPool, LargeRequestsAreServedWhole) {
  mrm_Pool* pool = Start();
  // 2,147,483,653 bytes, just above the range of a signed 32-bit integer. Times 1.15 this is about
  // 2,469,606,201, or 37,683.2 blocks, so 37,684 blocks are pinned.
  long long const n = (1ll << 31) + 5;
  void* p = pool->Alloc(n);
  if (!p) GTEST_SKIP() << "no 2 GiB here";
  EXPECT_EQ(mrm_GetConsumption(*pool).m_BytesOutToClient, double(n));
  // 1.15 n, rounded up to a block, in 64 bits.
  EXPECT_EQ(Provider(*pool).m_PinnedBytes, 2469658624.0);
  pool->Free(p);
  EXPECT_TRUE(mrm_GetConsumption(*pool).IsZero());
}

}  // namespace
