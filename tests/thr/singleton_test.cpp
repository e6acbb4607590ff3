/*
 * Checks the life of three kinds of singleton (process-wide without a lock, process-wide under a
 * mutex, one per thread) and the numbering of the lock pool. Small test types derive from the
 * singleton templates, count or log their construction and destruction, and can be told to throw
 * from the constructor. Their state is static and outlives a test, so tests compare counts with a
 * value taken at the start, switch throwing off again and finalise what they created. Per-thread
 * types also give the registry a level, which FinalizeThisThread follows when it deletes the
 * calling thread's objects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fresh_thread.h"
#include "thr/omi_Singleton.h"
#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_LockPool.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadSingleton.h"

namespace {

// Process-wide, created without a lock; its constructor looks itself up.
class EarlyRecord : public omi_Singleton<EarlyRecord> {
 public:
  static inline EarlyRecord* s_SeenByConstructor = nullptr;
  static inline int s_Constructed = 0;
  static inline bool s_Throw = false;
  // Asks the base, which gives the recorded pointer and creates nothing, so a test can see that
  // there is no instance.
  static EarlyRecord* Current() { return omi_SingletonBase<EarlyRecord>::Instance(); }

 private:
  // The constructor and destructor are private, so the templates that create and delete the object
  // must be friends.
  friend class omi_Singleton<EarlyRecord>;
  friend class omi_SingletonBase<EarlyRecord>;
  EarlyRecord() {
    // The object must be on record before its constructor body runs, or this call would start
    // another construction. It stands before the throw, so a refused object has been on record
    // too.
    s_SeenByConstructor = &omi_Singleton<EarlyRecord>::Instance();
    if (s_Throw) throw std::runtime_error("refused");
    ++s_Constructed;
  }
  ~EarlyRecord() = default;
};

TEST(OmiSingletonTest, ConstructorFindsItselfAndFinalizeForgetsIt) {
  int const before = EarlyRecord::s_Constructed;
  EarlyRecord& first = EarlyRecord::Instance();
  EXPECT_EQ(EarlyRecord::s_SeenByConstructor, &first);
  EXPECT_EQ(&EarlyRecord::Instance(), &first);
  EXPECT_EQ(EarlyRecord::s_Constructed, before + 1);
  EarlyRecord::Finalize();
  EXPECT_EQ(EarlyRecord::Current(), nullptr);
  EarlyRecord::Finalize();  // nothing left: no effect
  EarlyRecord::Instance();
  EXPECT_EQ(EarlyRecord::s_Constructed, before + 2);
  EarlyRecord::Finalize();
}

TEST(OmiSingletonTest, ThrowingConstructorLeavesNoInstance) {
  EarlyRecord::s_Throw = true;
  EXPECT_THROW(EarlyRecord::Instance(), std::runtime_error);
  // The constructor had found itself before it threw, so the pointer was set and has to be cleared
  // again; otherwise the next call would hand out an object that was never finished.
  EXPECT_EQ(EarlyRecord::Current(), nullptr);
  EarlyRecord::s_Throw = false;
  EXPECT_EQ(EarlyRecord::Current(), nullptr);
  EarlyRecord& made = EarlyRecord::Instance();
  EXPECT_EQ(EarlyRecord::Current(), &made);
  EarlyRecord::Finalize();
}

// Process-wide under double-checked locking; a slow constructor widens the
// window for racing first calls.
class Shared : public thr_GlobalSingleton<Shared> {
 public:
  static inline std::atomic<int> s_Constructed{0};
  static inline std::atomic<bool> s_Throw{false};
  static inline Shared* s_SeenByConstructor = nullptr;
  int m_Payload;
  static Shared* Current() { return thr_GlobalSingletonBase<Shared>::Instance(); }
  // Hold and Release open the singleton's own mutex to the tests, which use it to show that
  // another thread can take it.
  static void Hold() { Lock(); }
  static void Release() { Unlock(); }

 private:
  friend class thr_GlobalSingleton<Shared>;
  friend class thr_GlobalSingletonBase<Shared>;
  Shared() : m_Payload(0) {
    // Throws before the lookup, the reverse of EarlyRecord.
    if (s_Throw) throw std::runtime_error("refused");
    s_SeenByConstructor = &thr_GlobalSingleton<Shared>::Instance();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    // Set only after the yields: a racing thread that was handed the pointer too early would read
    // 0 and not 42.
    m_Payload = 42;
    ++s_Constructed;
  }
  ~Shared() = default;
};

TEST(GlobalSingletonTest, RacingFirstCallsCreateOneFullyBuiltObject) {
  int const threads = 16;
  int const before = Shared::s_Constructed;
  // Lets the 16 threads go together, so that their first calls really overlap.
  std::latch start(threads);
  std::vector<Shared*> seen(threads);
  std::vector<int> payloads(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread writes only the elements of its own index, so the vectors need no lock; they
      // are read after the joins.
      seen[t] = &Shared::Instance();
      payloads[t] = seen[t]->m_Payload;
    });
  for (auto& thread : pool) thread.join();
  EXPECT_EQ(Shared::s_Constructed, before + 1);
  for (int t = 0; t < threads; ++t) {
    EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(payloads[t], 42);
  }
  // The constructor reached Instance() on its own thread and got itself.
  EXPECT_EQ(Shared::s_SeenByConstructor, seen[0]);
  Shared::Finalize();
  EXPECT_EQ(Shared::Current(), nullptr);
  Shared::Finalize();  // no instance: nothing happens
}

TEST(GlobalSingletonTest, AfterFinalizeANewObjectAndMutexAreMade) {
  int const before = Shared::s_Constructed;
  Shared::Instance();
  Shared::Hold();
  Shared::Release();
  Shared::Finalize();
  Shared::Instance();
  EXPECT_EQ(Shared::s_Constructed, before + 2);
  // The new mutex is free for another thread.
  std::thread([] {
    Shared::Hold();
    Shared::Release();
  }).join();
  Shared::Finalize();
}

TEST(GlobalSingletonTest, ThrowingConstructorLeavesNoInstanceAndTheMutexFree) {
  Shared::s_Throw = true;
  EXPECT_THROW(Shared::Instance(), std::runtime_error);
  EXPECT_EQ(Shared::Current(), nullptr);
  Shared::s_Throw = false;
  // Another thread can take the singleton's mutex and create the object.
  auto other = std::async(std::launch::async, [] { return &Shared::Instance(); });
  // The wait is bounded so that a mutex left locked by the failed construction is reported as a
  // time-out.
  ASSERT_EQ(other.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(other.get(), Shared::Current());
  Shared::Finalize();
}

// Destruction log shared by the per-thread types below.
std::vector<std::string>* g_Destroyed = nullptr;

// Each Level is a type of its own, with its own slot, live count and throw switch, so tests that
// use different levels do not disturb each other. Level is also the destruction level passed to
// the registry, except that 0 sets none and leaves the registry's default in force.
template <int Level>
class PerThread : public thr_ThreadSingleton<PerThread<Level>> {
  using Base = thr_ThreadSingletonBase<PerThread<Level>>;

 public:
  static inline std::atomic<bool> s_Throw{false};
  static PerThread* Current() { return Base::Instance(); }
  static int Slot() { return Base::SlotIndex(); }
  static int Live() { return Base::LiveCount(); }

 private:
  friend class thr_ThreadSingleton<PerThread>;
  friend class thr_ThreadSingletonBase<PerThread>;
  PerThread() {
    if (s_Throw) throw std::runtime_error("refused");
    if (Level != 0)
      thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(
          &Base::Finalize, static_cast<thr_ThreadObjectDestructLevel>(Level));
  }
  ~PerThread() {
    // The log has no lock. The tests keep to one destroying thread at a time while it is set.
    if (g_Destroyed) g_Destroyed->push_back(std::to_string(Level));
  }
};

TEST(ThreadSingletonTest, OneObjectPerThreadAndTheSlotFollowsTheLiveCount) {
  using T = PerThread<5>;
  T& mine = T::Instance();
  EXPECT_EQ(&T::Instance(), &mine);
  EXPECT_EQ(T::Live(), 1);
  int const slot = T::Slot();
  EXPECT_GE(slot, 0);
  T* theirs = nullptr;
  std::thread([&] {
    theirs = &T::Instance();
    // Two threads now hold an object each, and both are counted in the one live count.
    EXPECT_EQ(T::Live(), 2);
    // Finalize tells whether it deleted something: 1 for this thread's object, then 0 because none
    // is left.
    EXPECT_EQ(T::Finalize(), 1);
    EXPECT_EQ(T::Finalize(), 0);
    EXPECT_EQ(T::Current(), nullptr);
  }).join();
  // The other object is already deleted and only its address is compared. Mine was alive the whole
  // time, so the two cannot have shared one.
  EXPECT_NE(theirs, &mine);
  EXPECT_EQ(T::Current(), &mine);
  EXPECT_EQ(T::Live(), 1);
  EXPECT_EQ(T::Finalize(), 1);
  EXPECT_EQ(T::Live(), 0);
  // The slot is given back with the last live object, and the next Instance call takes one again.
  EXPECT_EQ(T::Slot(), -1);
  EXPECT_EQ(T::Finalize(), 0);
  T::Instance();
  EXPECT_GE(T::Slot(), 0);
  T::Finalize();
}

TEST(ThreadSingletonTest, FinalizeThreadRunsHigherLevelsFirstAndSkipsLevelsZeroAndOne) {
  std::vector<std::string> destroyed;
  g_Destroyed = &destroyed;
  std::thread([] {
    // Created out of order; 30 counts as the top level.
    PerThread<3>::Instance();
    PerThread<0>::Instance();
    PerThread<17>::Instance();
    PerThread<2>::Instance();
    PerThread<1>::Instance();
    PerThread<30>::Instance();
    PerThread<4>::Instance();
    // Deletes five of the seven objects by falling level, not in the order of creation (3, 0, 17,
    // 2, 1, 30, 4). Levels 0 and 1 are left for the explicit calls below, which is why they end
    // the expected log.
    FinalizeThisThread();
    EXPECT_NE(PerThread<0>::Current(), nullptr);
    EXPECT_NE(PerThread<1>::Current(), nullptr);
    PerThread<0>::Finalize();
    PerThread<1>::Finalize();
  }).join();
  g_Destroyed = nullptr;
  EXPECT_EQ(destroyed, (std::vector<std::string>{"30", "17", "4", "3", "2", "0", "1"}));
}

TEST(ThreadSingletonTest, EachThreadsFinalizeThreadDeletesOnlyItsOwnObject) {
  using T = PerThread<16>;
  std::vector<std::string> destroyed;
  g_Destroyed = &destroyed;
  std::latch bothMade(2);
  std::atomic<bool> firstDone{false};
  std::thread a([&] {
    T::Instance();
    // Neither thread goes on until both objects exist, so the first FinalizeThread runs with two
    // of them live.
    bothMade.arrive_and_wait();
    FinalizeThisThread();
    EXPECT_EQ(T::Current(), nullptr);
    firstDone = true;
    firstDone.notify_all();
  });
  std::thread b([&] {
    T::Instance();
    bothMade.arrive_and_wait();
    firstDone.wait(false);
    // The first thread has finished its clean-up: this thread's object must have survived it, and
    // the count must have gone from 2 to 1.
    EXPECT_NE(T::Current(), nullptr);
    EXPECT_EQ(T::Live(), 1);
    FinalizeThisThread();
    EXPECT_EQ(T::Current(), nullptr);
  });
  a.join();
  b.join();
  g_Destroyed = nullptr;
  EXPECT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(T::Slot(), -1);
  // A thread without objects: nothing to delete.
  std::vector<std::string> none;
  g_Destroyed = &none;
  std::thread(FinalizeThisThread).join();
  g_Destroyed = nullptr;
  EXPECT_TRUE(none.empty());
}

TEST(ThreadSingletonTest, ThrowingConstructorLeavesNoObjectSlotOrCount) {
  using T = PerThread<6>;
  T::s_Throw = true;
  EXPECT_THROW(T::Instance(), std::runtime_error);
  // The failed call must undo all it had set up; a count left at 1 would keep the slot from being
  // given back later.
  EXPECT_EQ(T::Current(), nullptr);
  EXPECT_EQ(T::Live(), 0);
  EXPECT_EQ(T::Slot(), -1);
  T::s_Throw = false;
  T& made = T::Instance();
  EXPECT_EQ(T::Current(), &made);
  EXPECT_EQ(T::Live(), 1);
  // The entry registered by the failed call finds nothing the second time.
  FinalizeThisThread();
  // Two calls of Instance were made but only one object was built, so the count has to end at
  // exactly 0.
  EXPECT_EQ(T::Live(), 0);
}

// Expects the numbers to start at 0, so no other lock of this process-wide pool may be in use when
// the test runs.
TEST(LockPoolTest, HandsOutTheLowestFreeLockAndGrowsByTen) {
  thr_LockPool& pool = thr_LockPool::Instance();
  std::vector<thr_PoolLock*> locks;
  // One more than the growth step of ten, so the numbers must run on from 9 to 10 without a gap.
  for (int i = 0; i < 11; ++i) {
    locks.push_back(pool.GetLock());
    EXPECT_EQ(locks.back()->GetNumber(), i);
  }
  pool.ReleaseLock(locks[3]);
  pool.ReleaseLock(locks[3]);  // a second release is ignored
  EXPECT_EQ(pool.GetLock(), locks[3]);
  // Had the double release counted twice, lock 3 would come out again here instead of number 11.
  thr_PoolLock* next = pool.GetLock();
  EXPECT_EQ(next->GetNumber(), 11);
  next->Lock();
  next->Unlock();
  // Lock 3 was taken again above, so each lock in the list is in use and released once.
  for (thr_PoolLock* lock : locks) pool.ReleaseLock(lock);
  pool.ReleaseLock(next);
  thr_PoolLock* again = pool.GetLock();
  EXPECT_EQ(again->GetNumber(), 0);
  pool.ReleaseLock(again);
}

}  // namespace
