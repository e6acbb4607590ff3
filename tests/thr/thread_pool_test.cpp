/*
 * Runs the thread pool, its per-thread objects and the barrier with real threads. A pool test
 * starts workers on the pool singleton, hands heap tasks to RunTask and waits for the counter that
 * a task's destructor raises before it checks results. Tasks refer to locals of the test, so this
 * wait also keeps those locals alive long enough. A task's deletion and its slot's return to idle
 * are separate events, which is why some tests poll for both. Calls that end the process run in a
 * death test's child, and TearDown removes the pool so that the next test builds its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "thr/thr_Barrier.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadId.h"
#include "thr/thr_ThreadPool.h"
#include "thr/thr_ThreadSingleton.h"
#include "fresh_thread.h"
#include "thr_test_support.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLINTOR_TEST_HAS_TSAN 1
#endif
#endif
#ifndef PLINTOR_TEST_HAS_TSAN
// GCC announces ThreadSanitizer through __SANITIZE_THREAD__ instead, so 0 here does not rule it
// out and the suspension test checks both macros.
#define PLINTOR_TEST_HAS_TSAN 0
#endif

namespace {

auto const kType = thr_ThreadPool::e_general;

// A per-thread object that reports its destruction.
class Witness : public thr_ThreadSingleton<Witness> {
 public:
  // Counts for the whole process and is not reset between tests, so a test notes the value
  // beforehand and compares the difference.
  static inline std::atomic<int> s_Destroyed{0};

 private:
  friend class thr_ThreadSingleton<Witness>;
  friend class thr_ThreadSingletonBase<Witness>;
  Witness() {
    // Runs on the thread that creates the object. Registering Finalize lets a worker that ends
    // destroy its own Witness without help from the task.
    thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(
        &Finalize, static_cast<thr_ThreadObjectDestructLevel>(10));
  }
  ~Witness() {
    s_Destroyed.fetch_add(1);
    s_Destroyed.notify_all();
  }
};

class ThreadPoolTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a leftover pool does not reach the next test. Some tests
  // finalise the pool themselves, so the call must also work when no pool is left.
  void TearDown() override { thr_GlobalSingletonBase<thr_ThreadPool>::Finalize(); }
  thr_ThreadPool& Pool() { return thr_ThreadPool::Instance(); }
};

TEST_F(ThreadPoolTest, WorkersTakeTheNextSlotsAndNumberThemselves) {
  // Adding no threads must not use up a slot: the four workers below still get slots 0 to 3.
  Pool().AddThreads(0, kType);
  Pool().AddThreads(2, kType);
  Pool().AddThreads(2, kType);
  // Holds each task until all four are running, so no worker can take two of them. Each index
  // therefore occurs once, and the unlocked writes to ids go to different elements.
  std::latch allRunning(4);
  std::vector<int> ids(4, 0);
  std::atomic<int> deleted{0};
  for (int t = 0; t < 4; ++t)
    ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                   [&](int index) {
                                     ids[index] = thr_ThreadId::Instance().GetId();
                                     allRunning.arrive_and_wait();
                                   },
                                   &deleted),
                               false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == 4; }));
  // The id is the slot index plus one: slot 0 reports 1 and slot 3 reports 4.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(eventually([&] {
    for (int i = 0; i < 4; ++i)
      if (Pool().GetThreadState(i) != 0 || Pool().GetThreadTask(i)) return false;
    return true;
  }));
  // Slot 4 never had a worker and still reads 0, the same as an idle one. Only an index outside
  // the table gives -1.
  EXPECT_EQ(Pool().GetThreadState(4), 0);
  EXPECT_EQ(Pool().GetThreadState(thr_ThreadPool::s_MaxThreads), -1);
  // Threads outside the pool.
  EXPECT_EQ(thr_ThreadId::Instance().GetId(), -1);
  std::thread([] {
    EXPECT_EQ(thr_ThreadId::Instance().GetId(), -1);
    // No pool cleans up after a plain thread, so it has to finalise its own id object before it
    // ends.
    thr_ThreadId::Finalize();
  }).join();
}

TEST_F(ThreadPoolTest, RunTaskPicksTheFirstIdleWorkerAndCountsItsTries) {
  Pool().AddThreads(3, kType);
  std::atomic<int> ran{-1};
  std::atomic<int> deleted{0};
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int index) { ran = index; }, &deleted), false, 1));
  // Waiting for state 0 as well matters: if slot 0 were still busy, the first gated task below
  // would go to slot 1.
  ASSERT_TRUE(eventually([&] { return deleted == 1 && Pool().GetThreadState(0) == 0; }));
  EXPECT_EQ(ran, 0);

  Gate gate;
  std::vector<int> order;
  // Each task stays at the gate, so the lowest idle slot moves up by one per round: 0, then 1,
  // then 2.
  for (int expected = 0; expected < 3; ++expected) {
    ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int) { gate.Wait(); }, &deleted), true, 5));
    EXPECT_EQ(Pool().GetThreadState(expected), 1);
    EXPECT_NE(Pool().GetThreadTask(expected), nullptr);
  }
  // All busy: one try fails at once and the task stays the caller's.
  auto refused = std::make_unique<FunctionTask>([](int) {});
  EXPECT_FALSE(Pool().RunTask(refused.get(), false, 1));
  EXPECT_FALSE(Pool().RunTask(nullptr, false, 1));
  // Without a limit RunTask waits for a worker to become idle.
  std::atomic<int> lateRan{-1};
  // This call blocks while all workers are busy, so it needs a thread of its own; the test thread
  // has to stay free to open the gate.
  auto waiting = std::async(std::launch::async, [&] {
    return Pool().RunTask(new FunctionTask([&](int index) { lateRan = index; }, &deleted), false, 0);
  });
  gate.Open();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(waiting.get());
  // One first task, three gated ones and the late one make 5. The refused task belongs to the
  // unique_ptr and does not touch this counter.
  ASSERT_TRUE(eventually([&] { return deleted == 5; }));
  EXPECT_GE(lateRan, 0);
}

TEST_F(ThreadPoolTest, ATaskHandedOverBeforeAnyWorkerRunsOnTheFirstOne) {
  std::atomic<int> ran{-1};
  std::atomic<int> deleted{0};
  // An empty slot reads as idle, so even a single try succeeds with no worker started. The task
  // waits in slot 0 until AddThreads starts a worker there.
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int index) { ran = index; }, &deleted), false, 1));
  EXPECT_EQ(Pool().GetThreadState(0), 1);
  Pool().AddThreads(1, kType);
  ASSERT_TRUE(eventually([&] { return deleted == 1; }));
  EXPECT_EQ(ran, 0);
}

TEST_F(ThreadPoolTest, EveryTaskRunsOnceAndIsDeletedUnderLoad) {
  int const tasks = 4000;
  Pool().AddThreads(8, kType);
  // Sized once at construction, because atomics cannot be moved if the vector has to grow.
  std::vector<std::atomic<int>> runs(tasks);
  std::atomic<int> deleted{0};
  for (int t = 0; t < tasks; ++t)
    ASSERT_TRUE(Pool().RunTask(new FunctionTask([&runs, t](int) { runs[t].fetch_add(1); }, &deleted), false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == tasks; }));
  for (int t = 0; t < tasks; ++t) ASSERT_EQ(runs[t].load(), 1) << "task " << t;
}

TEST_F(ThreadPoolTest, ExitThreadOnAWorkerEndsThatWorkerOnly) {
  Pool().AddThreads(2, kType);
  std::atomic<int> deleted{0};
  ASSERT_TRUE(Pool().RunTask(
      new FunctionTask(
          [&](int index) {
            thr_ThreadPool& pool = thr_ThreadPool::Instance();
            pool.TerminateThread(-1);  // its per-thread objects, as a host would
            // The 3 passed here is the exit status. Slot state 3 means exited whatever the status,
            // as ExitThread(1, 0) in a later test shows.
            pool.ExitThread(index, 3);
          },
          &deleted),
      false, 0));
  // The unwinding thread still deletes its task.
  ASSERT_TRUE(eventually([&] { return deleted == 1 && Pool().GetThreadState(0) == 3; }));
  std::atomic<int> ran{-1};
  // One try is enough because the exited slot 0 is passed over and worker 1 is idle.
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int index) { ran = index; }, &deleted), false, 1));
  ASSERT_TRUE(eventually([&] { return deleted == 2; }));
  EXPECT_EQ(ran, 1);
}

// An idle worker blocks on its wake-up with no timeout, so a terminate request
// from another thread has to wake it.
TEST_F(ThreadPoolTest, TerminateThreadFromAnotherThreadEndsAnIdleWorker) {
  Pool().AddThreads(2, kType);
  std::atomic<int> deleted{0};
  int const before = Witness::s_Destroyed;
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([](int) { Witness::Instance(); }, &deleted), false, 1));
  ASSERT_TRUE(eventually([&] { return deleted == 1 && Pool().GetThreadState(0) == 0; }));
  RunOnFreshThread([] { thr_ThreadPool::Instance().TerminateThread(0); });
  ASSERT_TRUE(eventually([&] { return Pool().GetThreadState(0) == 3; }));
  // Not polled: the worker must have destroyed its Witness by the time its slot reads 3.
  EXPECT_EQ(Witness::s_Destroyed - before, 1);
  std::atomic<int> ran{-1};
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int index) { ran = index; }, &deleted), false, 1));
  ASSERT_TRUE(eventually([&] { return deleted == 2; }));
  EXPECT_EQ(ran, 1);
}

// The worker of a slot that another thread marked exited waits, with no task
// taken, until the pool's end lets go of it.
TEST_F(ThreadPoolTest, AWorkerMarkedExitedByAnotherThreadEndsWithThePool) {
  Pool().AddThreads(2, kType);
  // The helper thread is neither a worker nor the pool's creator, so the call only marks the slot.
  // On the creating thread it would end the process, as the next test shows.
  std::thread([] { thr_ThreadPool::Instance().ExitThread(1, 0); }).join();
  EXPECT_EQ(Pool().GetThreadState(1), 3);
  std::atomic<int> ran{-1};
  std::atomic<int> deleted{0};
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([&](int index) { ran = index; }, &deleted), false, 1));
  ASSERT_TRUE(eventually([&] { return deleted == 1; }));
  EXPECT_EQ(ran, 0);
  auto finalize = std::async(std::launch::async, [] { thr_GlobalSingletonBase<thr_ThreadPool>::Finalize(); });
  EXPECT_EQ(finalize.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST_F(ThreadPoolTest, ExitThreadOnTheCreatingThreadEndsTheProcess) {
  // The threadsafe style starts the test program again for the child instead of continuing from a
  // bare fork, which would carry over only the forking thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pool is finalised and built again inside the statement, so that the thread calling
  // ExitThread is certainly the one that created the pool.
  EXPECT_EXIT(
      {
        thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();
        thr_ThreadPool::Instance().AddThreads(1, kType);
        thr_ThreadPool::Instance().ExitThread(0, 7);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(ThreadPoolTest, TerminatingWorkersFinalizeTheirPerThreadObjects) {
  Pool().AddThreads(3, kType);
  std::atomic<int> deleted{0};
  int const before = Witness::s_Destroyed;
  // Forces the three tasks onto three workers. Without it one worker could run two tasks and reuse
  // its Witness, and fewer than 3 would be destroyed.
  std::latch made(3);
  for (int t = 0; t < 3; ++t)
    ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                   [&](int) {
                                     Witness::Instance();
                                     made.arrive_and_wait();
                                   },
                                   &deleted),
                               false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == 3; }));
  thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();
  // Checked without polling, so Finalize may return only after the workers have finalised their
  // objects.
  EXPECT_EQ(Witness::s_Destroyed - before, 3);
}

TEST_F(ThreadPoolTest, WithTheErrorConditionTheDestructorWaitsForNoWorker) {
  Pool().AddThreads(1, kType);
  Gate gate;
  std::atomic<int> deleted{0};
  int const before = Witness::s_Destroyed;
  ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                 [&](int) {
                                   Witness::Instance();
                                   gate.Wait();
                                 },
                                 &deleted),
                             false, 0));
  Pool().SetErrorCondition(true);
  EXPECT_TRUE(Pool().GetErrorCondition());
  auto finalize = std::async(std::launch::async, [] { thr_GlobalSingletonBase<thr_ThreadPool>::Finalize(); });
  // The outcome is stored and checked only after the gate opens, so a Finalize that does wait for
  // the worker can still finish and the test fails instead of hanging.
  bool const returned = finalize.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  gate.Open();
  EXPECT_TRUE(returned);
  // The worker outlives the pool: it finishes its task, then ends itself.
  ASSERT_TRUE(eventually([&] { return deleted == 1 && Witness::s_Destroyed - before == 1; }));
}

TEST_F(ThreadPoolTest, ErrorInThreadWithStatusZeroOnAWorkerDoesNotWaitForItself) {
  Pool().AddThreads(2, kType);
  std::atomic<int> deleted{0};
  std::atomic<bool> returned{false};
  int const before = Witness::s_Destroyed;
  ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                 [&](int) {
                                   Witness::Instance();
                                   // On a worker, status 0 comes back to the caller after
                                   // destroying this thread's objects. On a thread outside the
                                   // pool the same status ends the process, as the next test
                                   // expects.
                                   thr_ErrorInThread(0);
                                   returned = Witness::s_Destroyed - before == 1;
                                 },
                                 &deleted),
                             false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == 1; }));
  EXPECT_TRUE(returned);
}

TEST_F(ThreadPoolTest, ErrorInThreadEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(thr_ErrorInThread(5), ::testing::ExitedWithCode(5), "");
  EXPECT_EXIT(thr_ErrorInThread(0), ::testing::ExitedWithCode(0), "");
}

TEST_F(ThreadPoolTest, AddThreadsPastTheTableStartsOnlyWhatFits) {
  // Leaves exactly two free slots, so the request for five starts two and reports "2 of 5" on
  // stderr.
  Pool().AddThreads(thr_ThreadPool::s_MaxThreads - 2, kType);
  ::testing::internal::CaptureStderr();
  Pool().AddThreads(5, kType);
  std::string const said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("2 of 5"), std::string::npos) << said;
  Pool().AddThreads(1, kType);  // full: nothing more
  EXPECT_EQ(Pool().GetThreadState(thr_ThreadPool::s_MaxThreads - 1), 0);
  std::atomic<int> deleted{0};
  ASSERT_TRUE(Pool().RunTask(new FunctionTask([](int) {}, &deleted), false, 0));
  ASSERT_TRUE(eventually([&] { return deleted == 1; }));
}

TEST_F(ThreadPoolTest, SuspendedWorkersMakeNoProgressUntilResumed) {
#if defined(__SANITIZE_THREAD__) || PLINTOR_TEST_HAS_TSAN
  GTEST_SKIP() << "signal-based suspension is not modelled by ThreadSanitizer";
#endif
  Pool().AddThreads(2, kType);
  std::atomic<bool> stop{false};
  std::atomic<long> progress[2] = {0, 0};
  std::atomic<int> deleted{0};
  // Neither task ends before stop is set, so the second must go to the other worker and both
  // progress counters move.
  for (int t = 0; t < 2; ++t)
    ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                   [&](int index) {
                                     while (!stop) progress[index].fetch_add(1);
                                   },
                                   &deleted),
                               false, 0));
  ASSERT_TRUE(eventually([&] { return progress[0] > 0 && progress[1] > 0; }));
  EXPECT_TRUE(Pool().GetResumed());

  Pool().SuspendThreads();
  EXPECT_FALSE(Pool().GetResumed());
  // Read right after SuspendThreads returns, so the workers must already have stopped by then and
  // not merely have been asked to.
  long const frozen0 = progress[0];
  long const frozen1 = progress[1];
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(progress[0], frozen0);
  EXPECT_EQ(progress[1], frozen1);
  Pool().ResumeThreads();
  EXPECT_TRUE(Pool().GetResumed());
  ASSERT_TRUE(eventually([&] { return progress[0] > frozen0 && progress[1] > frozen1; }));

  // The argument names the worker that keeps running. The caller here is the test thread, so the
  // choice does not depend on who calls.
  Pool().SuspendAllOtherThreads(0);
  long const held = progress[1];
  long const running = progress[0];
  // Worker 0 gaining 1000 steps proves that it runs and gives worker 1 time to show any movement.
  ASSERT_TRUE(eventually([&] { return progress[0] > running + 1000; }));
  EXPECT_EQ(progress[1], held);
  Pool().ResumeAllOtherThreads(0);
  ASSERT_TRUE(eventually([&] { return progress[1] > held; }));

  // Set only after both workers are resumed, because a suspended worker cannot see the flag and
  // its task would never be deleted.
  stop = true;
  ASSERT_TRUE(eventually([&] { return deleted == 2; }));
}

TEST(BarrierTest, ThreadsMeetCycleAfterCycle) {
  thr_Barrier barrier;
  // With a count of 1 or 0 there is nobody to wait for, so both calls must return at once.
  barrier.BarrierSync(1);
  barrier.BarrierSync(0);
  int const threads = 3;
  int const cycles = 50;
  std::atomic<int> arrived{0};
  std::atomic<bool> early{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int c = 1; c <= cycles; ++c) {
        arrived.fetch_add(1);
        barrier.BarrierSync(threads);
        // After cycle c every thread has added c times, so with 3 threads cycle 2 needs at least
        // 6. More is fine, since a fast thread may already be in the next cycle; less means that a
        // thread got through early.
        if (arrived.load() < c * threads) early = true;
      }
      thr_ThreadId::Finalize();
    });
  for (auto& thread : pool) thread.join();
  EXPECT_FALSE(early);
  EXPECT_EQ(arrived, threads * cycles);
}

TEST_F(ThreadPoolTest, AWorkerSpinningInABarrierLeavesOnTheErrorCondition) {
  Pool().AddThreads(1, kType);
  auto* barrier = new thr_Barrier;
  int const before = Witness::s_Destroyed;
  std::atomic<int> deleted{0};
  ASSERT_TRUE(Pool().RunTask(new FunctionTask(
                                 [barrier](int) {
                                   Witness::Instance();
                                   // Asks for two threads while only one ever comes, so the error
                                   // condition is the only way out.
                                   barrier->BarrierSync(2);
                                 },
                                 &deleted),
                             false, 0));
  ASSERT_TRUE(eventually([&] { return Pool().GetThreadState(0) == 1; }));
  Pool().SetErrorCondition(true);
  // The task's deletion shows that the worker has left BarrierSync, so the barrier can be deleted
  // below.
  ASSERT_TRUE(eventually([&] { return Pool().GetThreadState(0) == 3 && deleted == 1; }));
  EXPECT_EQ(Witness::s_Destroyed - before, 1);
  delete barrier;
}

TEST_F(ThreadPoolTest, AThreadOutsideThePoolSpinningInABarrierEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A worker in this position ends only itself. A thread outside the pool ends the whole process,
  // with status 1.
  EXPECT_EXIT(
      {
        thr_ThreadPool::Instance().SetErrorCondition(true);
        thr_Barrier barrier;
        barrier.BarrierSync(2);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
