/*
 * Drives large-block pools through declare, acquire, pin, unpin, discard, release and transfer,
 * and checks what each step does to the consumption counts. A table test runs each row as a lambda
 * on two fresh pools, compares both pools with the row's expected fields, then compares the job's
 * consumption with their sum. Separate tests cover the rounding of declared sizes and the
 * over-capacity test. Acquire, Pin, Unpin, Discard and Release are checked for false in the normal
 * course, and Acquire gives true when it gets no memory, while TransferMemory gives true when the
 * block has moved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "allocation_failure.h"
#include "manager_fixture.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_TestLabel.h"

namespace {

// A double, since the byte totals it is compared with are doubles.
double const kBlock = 65536;

class BlockAccounting : public ManagerTest {};

TEST_F(BlockAccounting, DeclaredSizesRoundUpToBlocks) {
  mrm_LargeBlockPool* pool = mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(1, 0, 0), mrm_JobPhaseLabel(),
                                                                     mrm_Capacity().SetUnlimited());
  ASSERT_NE(pool, nullptr);
  struct Case {
    int size;
    // The last row saturates: 2147418112 is 32767 x 65536, the largest whole number of blocks an
    // int can hold.
    int expected;
  } const cases[] = {{1, 65536}, {65536, 65536}, {65537, 131072}, {0, 0}, {2147483647, 2147418112}};
  for (Case const& k : cases) EXPECT_EQ(pool->GetSize(pool->Declare(k.size)), k.expected) << k.size;
  // A negative size yields id 0 and declares nothing, so the count below stays at the five table
  // rows. The zero-sized row does count as a block.
  EXPECT_EQ(pool->Declare(-1), 0u);
  EXPECT_EQ(mrm_GetConsumption(*pool).m_BlockCount, 5);
}

// Each row works on two spot pools p and q, then checks both pools'
// consumption and that the job's is their sum.
TEST_F(BlockAccounting, TransitionsCountInPoolAndJob) {
  struct Case {
    char const* what;
    std::function<void(mrm_LargeBlockPool& p, mrm_LargeBlockPool& q)> run;
    // Expected fields run in the order blocks, pinned blocks, pinned bytes, peak, type-1 bytes,
    // type-0 bytes. An empty brace pair means all zero.
    ConsumptionFields p;
    ConsumptionFields q;
  } const cases[] = {
      {"declared", [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) { p.Declare(1); }, {1, 0, 0, 0, 0, 0}, {}},
      {"acquired",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) { EXPECT_FALSE(p.Acquire(p.Declare(1))); },
       {1, 1, kBlock, kBlock, 0, 0},
       {}},
      {"unpinned with type 1",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID id = p.Declare(1);
         p.Acquire(id);
         // Unpinning moves the 65536 bytes from pinned to type 1 and hides the pointer, but the
         // peak keeps the highest pinned total reached.
         EXPECT_FALSE(p.Unpin(id, mrm_ReleaseType1));
         EXPECT_EQ(p.GetPointer(id), nullptr);
       },
       {1, 0, 0, kBlock, kBlock, 0},
       {}},
      {"pinned again",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID id = p.Declare(1);
         p.Acquire(id);
         p.Unpin(id, mrm_ReleaseType1);
         EXPECT_FALSE(p.Pin(id));
         EXPECT_NE(p.GetPointer(id), nullptr);
       },
       {1, 1, kBlock, kBlock, 0, 0},
       {}},
      {"unpinned type-0 block discarded, passing through the pinned state",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID a = p.Declare(1);
         mrm_MemBlockID b = p.Declare(1);
         p.Acquire(a);
         p.Unpin(a, mrm_ReleaseType0);
         p.Acquire(b);
         EXPECT_FALSE(p.Discard(a));
         EXPECT_EQ(p.GetPointer(a), nullptr);
         EXPECT_EQ(p.GetSize(a), 65536);
         // The block stays declared and takes memory again.
         EXPECT_FALSE(p.Acquire(a));
         // b is still pinned when a takes memory again, so two blocks are pinned at once and the
         // peak is 2 x 65536 = 131072. Releasing a leaves only b in the counts.
         p.Release(a);
       },
       {1, 1, kBlock, 2 * kBlock, 0, 0},
       {}},
      {"discard of a block without memory",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) { EXPECT_FALSE(p.Discard(p.Declare(1))); },
       {1, 0, 0, 0, 0, 0},
       {}},
      {"released; the slot serves a new id",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID id = p.Declare(1);
         // Release sets the id passed to it to 0, so a copy is needed to ask about the old block
         // afterwards.
         mrm_MemBlockID const old = id;
         p.Acquire(id);
         EXPECT_FALSE(p.Release(id));
         EXPECT_EQ(id, 0u);
         EXPECT_EQ(p.GetSize(old), 0);
         EXPECT_EQ(p.GetPointer(old), nullptr);
         // The id is 0 by now, and a repeated release does nothing.
         EXPECT_FALSE(p.Release(id));
         mrm_MemBlockID const again = p.Declare(65537);
         // The new id must differ from the old one, or a stale copy would name the new block.
         EXPECT_NE(again, old);
         EXPECT_EQ(p.GetSize(again), 131072);
       },
       {1, 0, 0, kBlock, 0, 0},
       {}},
      {"pinned block transferred",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool& q) {
         mrm_MemBlockID id = p.Declare(1);
         p.Acquire(id);
         EXPECT_TRUE(mrm_LargeBlockPool::TransferMemory(id, p, q));
         // The id left p with the first transfer, so p no longer has a block to give. The same id
         // goes on working in q.
         EXPECT_FALSE(mrm_LargeBlockPool::TransferMemory(id, p, q));
         EXPECT_NE(q.GetPointer(id), nullptr);
       },
       {0, 0, 0, kBlock, 0, 0},
       {1, 1, kBlock, kBlock, 0, 0}},
      {"unpinned block transferred",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool& q) {
         // 65537 bytes take two blocks of memory but count as one declared block, hence 1 beside 2
         // * kBlock in the expected row.
         mrm_MemBlockID id = p.Declare(65537);
         p.Acquire(id);
         p.Unpin(id, mrm_ReleaseType1);
         EXPECT_TRUE(mrm_LargeBlockPool::TransferMemory(id, p, q));
         // Pinned again in its new pool, it counts there.
         q.Pin(id);
         // The block arrived as type 1, and the choice made at this unpin replaces that, so q ends
         // with type-0 bytes only.
         q.Unpin(id, mrm_ReleaseType0);
       },
       {0, 0, 0, 2 * kBlock, 0, 0},
       {1, 0, 0, 2 * kBlock, 0, 2 * kBlock}},
      {"guarded transitions change nothing",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID id = p.Declare(1);
         EXPECT_FALSE(p.Pin(id));  // no memory yet
         EXPECT_FALSE(p.Unpin(id, mrm_ReleaseType1));
         p.Acquire(id);
         void* const data = p.GetPointer(id);
         // A second acquire keeps the memory the block already has, so the pointer and the counts
         // stay the same.
         EXPECT_FALSE(p.Acquire(id));
         EXPECT_EQ(p.GetPointer(id), data);
         EXPECT_FALSE(p.Pin(id));
         p.Unpin(id, mrm_ReleaseType0);
         // An unpinned block keeps its first release type: the bytes stay under type 0 although
         // type 1 is asked for here.
         EXPECT_FALSE(p.Unpin(id, mrm_ReleaseType1));
       },
       {1, 0, 0, kBlock, 0, kBlock},
       {}},
      {"ids naming no block",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         mrm_MemBlockID none = 12345;
         EXPECT_FALSE(p.Acquire(none));
         EXPECT_FALSE(p.Pin(none));
         EXPECT_FALSE(p.Unpin(none, mrm_ReleaseType0));
         EXPECT_FALSE(p.Discard(none));
         EXPECT_FALSE(p.Release(none));
         // Release clears only ids that name a block; an unknown id keeps its value.
         EXPECT_EQ(none, 12345u);
         EXPECT_EQ(p.GetSize(0), 0);
         EXPECT_EQ(p.GetPointer(0), nullptr);
       },
       {},
       {}},
#ifdef PLINTOR_TEST_HOOKS
      {"acquire without memory",
       [](mrm_LargeBlockPool& p, mrm_LargeBlockPool&) {
         // Declared before the failure is armed, so that only Acquire meets it. The block then
         // stays declared without memory and can still be counted.
         mrm_MemBlockID id = p.Declare(1);
         {
           ScopedAllocationFailure fail(1);
           EXPECT_TRUE(p.Acquire(id));
         }
         EXPECT_EQ(p.GetPointer(id), nullptr);
       },
       {1, 0, 0, 0, 0, 0},
       {}},
#endif
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.what);
    // The fixture reboots only around the whole test. Without a reboot here, the pools and counts
    // of one row would carry over into the next.
    Manager().TestReboot();
    mrm_LargeBlockPool* p = mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(1, 0, 0), mrm_JobPhaseLabel(),
                                                                    mrm_Capacity().SetUnlimited());
    mrm_LargeBlockPool* q = mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(2, 0, 0), mrm_JobPhaseLabel(),
                                                                    mrm_Capacity().SetUnlimited());
    ASSERT_TRUE(p && q);
    k.run(*p, *q);
    EXPECT_EQ(FieldsOf(mrm_GetConsumption(*p)), k.p);
    EXPECT_EQ(FieldsOf(mrm_GetConsumption(*q)), k.q);
    mrm_Consumption const job = Manager().ConstGetJobConsumption();
    // Equality of consumption records ignores the peak, so this compares the current counts only;
    // the peaks are checked per pool above.
    EXPECT_TRUE(job == mrm_GetConsumption(*p) + mrm_GetConsumption(*q));
  }
}

TEST_F(BlockAccounting, OverCapacityCountsPinnedAndType1Bytes) {
  // The upper bound of 100000 lies between one block (65536) and two (131072), so the result
  // depends on whether b's bytes are counted.
  mrm_LargeBlockPool* pool = mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(1, 0, 0), mrm_JobPhaseLabel(),
                                                                     mrm_Capacity().SetLoHi(0, 100000));
  mrm_MemBlockID a = pool->Declare(1);
  mrm_MemBlockID b = pool->Declare(1);
  pool->Acquire(a);
  pool->Acquire(b);
  EXPECT_TRUE(pool->IsOverCapacity());
  // Type-0 bytes are left out, so only a's 65536 remain against 100000.
  pool->Unpin(b, mrm_ReleaseType0);
  EXPECT_FALSE(pool->IsOverCapacity());
  // b has to be pinned again first, because unpinning an unpinned block would not change its
  // release type. As type 1 its bytes count once more: 65536 + 65536 = 131072.
  pool->Pin(b);
  pool->Unpin(b, mrm_ReleaseType1);
  EXPECT_TRUE(pool->IsOverCapacity());
}

}  // namespace
