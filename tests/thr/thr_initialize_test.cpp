#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "thr/thr_GlobalLock.h"
#include "thr/thr_LockPool.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadId.h"
#include "thr/thr_ThreadPool.h"
#include "thr/thr_initialize.h"
#include "thr_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
using LeaksIgnored = __lsan::ScopedDisabler;
#else
struct LeaksIgnored {
  LeaksIgnored() {}
};
#endif

namespace {

// Read-only views of the library's singletons.
struct GlobalLockView : omi_SingletonBase<thr_GlobalLock> {
  static bool Exists() { return Instance() != nullptr; }
};
struct LockPoolView : omi_SingletonBase<thr_LockPool> {
  static bool Exists() { return Instance() != nullptr; }
};
struct RegistryView : thr_GlobalSingletonBase<thr_ThrSingletonRegistry> {
  static bool Exists() { return Instance() != nullptr; }
};
struct PoolView : thr_GlobalSingletonBase<thr_ThreadPool> {
  static bool Exists() { return Instance() != nullptr; }
};
struct ThreadIdView : thr_ThreadSingletonBase<thr_ThreadId> {
  static int Live() { return LiveCount(); }
  static int Slot() { return SlotIndex(); }
};

// What a worker's per-thread object saw while the pool was taken down.
struct Seen {
  int m_Counter = 0;
  bool m_Registry = false;
  bool m_GlobalLock = false;
  int m_ThreadIds = 0;
};
int* g_Counter = nullptr;
Seen g_Seen;
std::atomic<bool> g_Recorded{false};

class Recorder : public thr_ThreadSingleton<Recorder> {
 private:
  friend class thr_ThreadSingleton<Recorder>;
  friend class thr_ThreadSingletonBase<Recorder>;
  Recorder() {
    thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(
        &Finalize, static_cast<thr_ThreadObjectDestructLevel>(8));
  }
  ~Recorder() {
    g_Seen.m_Counter = *g_Counter;
    g_Seen.m_Registry = RegistryView::Exists();
    g_Seen.m_GlobalLock = GlobalLockView::Exists();
    g_Seen.m_ThreadIds = ThreadIdView::Live();
    g_Recorded = true;
  }
};

TEST(ThrInitializeTest, UseCountedPairTearsDownInOrder) {
  int counter = 0;
  g_Counter = &counter;
  g_Recorded = false;
  // Threads that ended without finalising keep theirs counted.
  thr_ThreadId::Finalize();
  int const others = ThreadIdView::Live();
  thr_initialize(counter);
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(GlobalLockView::Exists());
  thr_initialize(counter);  // only the use count moves
  EXPECT_EQ(counter, 1);

  thr_ThreadId::Instance();  // the calling thread's
  {
    // The lock pool's mutex and tables stay allocated for good.
    LeaksIgnored ignored;
    thr_LockPool::Instance();
  }
  thr_ThreadPool& pool = thr_ThreadPool::Instance();
  pool.AddThreads(1, thr_ThreadPool::e_timed);
  std::atomic<int> deleted{0};
  ASSERT_TRUE(pool.RunTask(new FunctionTask([](int) { Recorder::Instance(); }, &deleted), false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == 1; }));
  EXPECT_EQ(ThreadIdView::Live(), others + 2);  // this thread and the worker

  thr_finalize(counter);
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(PoolView::Exists());
  EXPECT_FALSE(g_Recorded);

  thr_finalize(counter);
  EXPECT_EQ(counter, 0);
  // The pool went first: its worker finalised its objects while the
  // registry, the global lock and this thread's id were still there, and
  // after the counter had moved.
  ASSERT_TRUE(g_Recorded);
  EXPECT_EQ(g_Seen.m_Counter, 0);
  EXPECT_TRUE(g_Seen.m_Registry);
  EXPECT_TRUE(g_Seen.m_GlobalLock);
  EXPECT_EQ(g_Seen.m_ThreadIds, others + 1);
  // Then this thread's id, the registry, the lock pool and the global lock.
  EXPECT_FALSE(PoolView::Exists());
  EXPECT_EQ(ThreadIdView::Live(), others);
  if (others == 0) {
    EXPECT_EQ(ThreadIdView::Slot(), -1);
  }
  EXPECT_FALSE(RegistryView::Exists());
  EXPECT_FALSE(LockPoolView::Exists());
  EXPECT_FALSE(GlobalLockView::Exists());

  // A finalise without a start-up only moves the use count.
  thr_finalize(counter);
  EXPECT_EQ(counter, 0);
  thr_initialize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_FALSE(GlobalLockView::Exists());
  thr_initialize(counter);
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(GlobalLockView::Exists());
  thr_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_FALSE(GlobalLockView::Exists());
  g_Counter = nullptr;
  thr_GlobalLock::Instance();  // as the other tests expect
}

}  // namespace
