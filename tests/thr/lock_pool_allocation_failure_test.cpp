// The lock pool grows by ten locks when every lock is in use. When an
// allocation of the growth fails, the pool stays as it was: its locks are
// still handed out and a later growth adds exactly ten.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <vector>

#include "thr/thr_LockPool.h"

namespace {

thr_PoolLock* TakeCounting(thr_LockPool& pool, uint64_t& allocations) {
  thr_PoolLock* lock = nullptr;
  allocations = CountAllocations([&] { lock = pool.GetLock(); });
  return lock;
}

TEST(LockPoolAllocationFailure, FailedGrowthLeavesThePoolAsItWas) {
  thr_LockPool& pool = thr_LockPool::Instance();
  std::vector<thr_PoolLock*> held;
  // Take locks until one makes the pool grow; then the nine after it fill
  // the new ten, and the pool has no free lock.
  uint64_t allocations = 0;
  do held.push_back(TakeCounting(pool, allocations));
  while (allocations == 0);
  int const firstNew = held.back()->GetNumber();
  for (int k = 1; k < 10; ++k) {
    held.push_back(TakeCounting(pool, allocations));
    EXPECT_EQ(held.back()->GetNumber(), firstNew + k);
    EXPECT_EQ(allocations, 0u);
  }
  int const size = firstNew + 10;

  thr_PoolLock* grown = nullptr;
  AllocationFailureWalk const walk = FailEachAllocation([&] { grown = pool.GetLock(); },
                                                        [&] {
                                                          // The only free lock is the one released here.
                                                          thr_PoolLock* const some = held[held.size() / 2];
                                                          pool.ReleaseLock(some);
                                                          uint64_t n = 0;
                                                          EXPECT_EQ(TakeCounting(pool, n), some);
                                                          EXPECT_EQ(n, 0u);
                                                        });
  EXPECT_GT(walk.failures, 1);  // the two tables and the new locks
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->GetNumber(), size);
  grown->Lock();
  grown->Unlock();
  held.push_back(grown);
  for (int k = 1; k < 10; ++k) {
    held.push_back(TakeCounting(pool, allocations));
    EXPECT_EQ(held.back()->GetNumber(), size + k);
    EXPECT_EQ(allocations, 0u);
  }
  for (thr_PoolLock* lock : held) pool.ReleaseLock(lock);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
