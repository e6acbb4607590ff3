/*
 * Drives the locks, signals and atomic values of thr/ with real threads and checks who gets in,
 * who wakes and which writes are seen. Whether a mutex is free is asked through tryLockElsewhere,
 * because the holder's own TryLock can answer differently from another thread's. Time-outs are
 * checked against a lower bound only, so a slow machine does not fail them. Started threads are
 * joined before the results they leave in plain variables are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "thr/thr_AtomicType.h"
#include "thr/thr_CondVar.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_SynchedInt.h"

namespace {

// TryLock run on a thread of its own; a mutex it took is given back.
int tryLockElsewhere(thr_Mutex& mutex) {
  int taken = -1;
  // The join in the same statement orders the write of taken before the return reads it, and the
  // Unlock runs on the thread that took the lock.
  std::thread([&] {
    taken = mutex.TryLock();
    if (taken) mutex.Unlock();
  }).join();
  return taken;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(MutexTest, InitialFlagBlocksTryLockUntilLockedAndUnlockedOnce) {
  thr_Mutex mutex(1);
  EXPECT_EQ(tryLockElsewhere(mutex), 0);
  EXPECT_EQ(mutex.TryLock(), 0);
  // Lock gets through although the flag is set. The Unlock after it clears the flag, and from then
  // on TryLock succeeds.
  mutex.Lock();
  mutex.Unlock();
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
  EXPECT_EQ(mutex.TryLock(), 1);
  mutex.Unlock();
}

TEST(MutexTest, TryLockFailsForTheHolderWhileLocked) {
  thr_Mutex mutex(0);
  mutex.Lock();
  EXPECT_EQ(mutex.TryLock(), 0);
  EXPECT_EQ(tryLockElsewhere(mutex), 0);
  mutex.Unlock();
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
}

TEST(MutexTest, FirstUnlockClearsTheFlagButTheLockStillCounts) {
  thr_Mutex mutex(0);
  mutex.Lock();
  // A second Lock by the same thread does not block; the lock now counts two, and one Unlock
  // brings it to one.
  mutex.Lock();
  mutex.Unlock();
  // Flag clear, lock still held once: another thread cannot enter.
  EXPECT_EQ(tryLockElsewhere(mutex), 0);
  // The holder can, the lock counting once more.
  ASSERT_EQ(mutex.TryLock(), 1);
  // Two holds are left to give back: 2 locks - 1 unlock + 1 from TryLock.
  mutex.Unlock();
  mutex.Unlock();
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
}

TEST(MutexTest, LockExcludesOtherThreads) {
  thr_Mutex mutex(0);
  long total = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        mutex.Lock();
        // A plain long, so two threads inside at once could lose additions; the full 160000 shows
        // that they were kept apart.
        ++total;
        mutex.Unlock();
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(total, 8 * 20000);
}

TEST(ScopedLockTest, HoldsTheLockToTheEndOfTheScopeAlsoWhenUnwound) {
  thr_Mutex mutex(0);
  {
    thr_ScopedLock<thr_Mutex> const held(mutex);
    EXPECT_EQ(tryLockElsewhere(mutex), 0);
  }
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
  EXPECT_THROW(
      {
        thr_ScopedLock<thr_Mutex> const held(mutex);
        throw 1;
      },
      int);
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
}

TEST(ScopedLockTest, EarlyUnlockGivesTheLockBackOnceOnly) {
  thr_Mutex mutex(0);
  // Held once outside the guard: a second unlock at the scope's end would
  // let another thread in.
  mutex.Lock();
  {
    thr_ScopedLock<thr_Mutex> held(mutex);
    // The count drops from 2 to 1 here. If the guard's destructor unlocked again it would reach 0,
    // and the check after the scope would give 1.
    held.Unlock();
    EXPECT_EQ(tryLockElsewhere(mutex), 0);
  }
  EXPECT_EQ(tryLockElsewhere(mutex), 0);
  mutex.Unlock();
  EXPECT_EQ(tryLockElsewhere(mutex), 1);
}

TEST(CondVarTest, PulseWakesEveryCurrentWaiterAndALaterWaitTimesOut) {
  thr_CondVar cond;
  int waiting = 0;
  int woken = 0;
  int pulses = 0;
  std::vector<std::thread> waiters;
  for (int t = 0; t < 2; ++t)
    waiters.emplace_back([&] {
      cond.Lock();
      ++waiting;
      while (pulses == 0) cond.WaitForSignal(0);
      ++woken;
      cond.Unlock();
    });
  // Holding the lock with both counted means both are inside their wait.
  for (;;) {
    cond.Lock();
    // Leaves the loop with the lock held, so pulses is set before a waiter can test it again. The
    // Unlock after Signal pairs with this last Lock.
    if (waiting == 2) break;
    cond.Unlock();
    std::this_thread::yield();
  }
  pulses = 1;
  cond.Signal();
  cond.Unlock();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(woken, 2);

  // The pulse is gone: a wait that starts now runs to its time-out, and
  // returns owning the lock.
  cond.Lock();
  auto const start = Clock::now();
  cond.WaitForSignal(1);
  EXPECT_GE(secondsSince(start), 0.95);
  bool otherEntered = false;
  std::thread other([&] {
    cond.Lock();
    otherEntered = true;
    cond.Unlock();
  });
  cond.Unlock();
  other.join();
  EXPECT_TRUE(otherEntered);
}

TEST(CondVarTest, SignalWithoutTheLockStillReachesAWaiter) {
  thr_CondVar cond;
  std::atomic<bool> waiting{false};
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    cond.Lock();
    waiting = true;
    cond.WaitForSignal(-5);
    done = true;
    cond.Unlock();
  });
  while (!waiting) std::this_thread::yield();
  cond.Lock();  // the waiter has released it: it waits
  cond.Unlock();
  // The waiter is already waiting, so the pulse cannot come too early and be missed.
  cond.Signal();
  waiter.join();
  EXPECT_TRUE(done);
}

TEST(EliCondVarTest, SignalStaysSetUntilReset) {
  thr_EliCondVar event;
  event.Signal();
  // The signal came before this wait and is not used up by it, unlike a pulse of thr_CondVar.
  event.WaitForSignal(0);
  event.WaitForSignal(0);  // still set
  event.ResetSignal();
  auto const start = Clock::now();
  event.WaitForSignal(1);
  EXPECT_GE(secondsSince(start), 0.95);
  std::thread waiter([&] { event.WaitForSignal(0); });
  // No handshake with the waiter is needed: the signal stays set, so it may come before or after
  // the wait begins.
  event.Signal();
  waiter.join();
}

TEST(AtomicTypeTest, AddReturnsTheNewValue) {
  thr_AtomicType<unsigned int> u(5);
  EXPECT_EQ(u += 3, 8u);
  EXPECT_EQ(static_cast<unsigned int>(u), 8u);
  thr_AtomicType<double> d(0.5);
  EXPECT_DOUBLE_EQ(d += 1.25, 1.75);
  thr_AtomicType<int> copy(-4);
  thr_AtomicType<int> other(copy);
  EXPECT_EQ(static_cast<int>(other), -4);
  // Writing to one object must not reach the other: copy keeps -4 until it is assigned.
  other = 10;
  EXPECT_EQ(static_cast<int>(copy), -4);
  EXPECT_EQ(static_cast<int>(other), 10);
  copy = other;
  EXPECT_EQ(static_cast<int>(copy), 10);
}

TEST(AtomicTypeTest, ConcurrentAddsAreNotLost) {
  thr_AtomicType<int> total(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) total += 1;
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(static_cast<int>(total), 80000);
}

TEST(SynchedIntTest, WaitForValueSeesWritesMadeBeforeSetValue) {
  thr_SynchedInt flag(4);
  flag.WaitForValue(4);  // already there
  EXPECT_EQ(flag.GetValue(), 4);
  std::vector<int> data(1000, 0);
  std::thread writer([&] {
    for (int i = 0; i < 1000; ++i) data[i] = i;
    flag.SetValue(7);
  });
  // data has no lock of its own; the hand-over through the flag is what makes the writer's 1000
  // elements visible here.
  flag.WaitForValue(7);
  long sum = 0;
  for (int v : data) sum += v;
  EXPECT_EQ(sum, 999L * 1000 / 2);
  // Joined only after the sum, since a join before it would itself make the writes visible and
  // hide a missing hand-over.
  writer.join();
}

}  // namespace
