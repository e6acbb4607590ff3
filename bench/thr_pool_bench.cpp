// The thread pool against a plain condition-variable work queue with the
// same number of workers, and thr_Mutex against std::recursive_mutex.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "thr/thr_GlobalLock.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadPool.h"
#include "thr/thr_ThreadTask.h"

namespace {

// Pushes identical counting tasks through the thread pool and through a hand-written queue. A
// throughput iteration sets an atomic counter to kBatch, submits that many CountDownTask objects
// and blocks in waitForZero until the workers have brought it to zero; the latency pair does the
// same with a single task. Both sets of workers are created on first use, before the timed loop,
// and are then kept. The last two benchmarks time a lock and unlock pair on one thread.
int const kWorkers = 8;
int const kBatch = 1000;

// Counts down a shared counter and wakes whoever waits for zero.
class CountDownTask : public thr_ThreadTask {
 public:
  explicit CountDownTask(std::atomic<int>& left) : m_Left(left) {}
  void Run(int) override {
    // fetch_sub returns the value before the subtraction, so the task that sees 1 is the one that
    // reached zero, and it alone notifies.
    if (m_Left.fetch_sub(1, std::memory_order_acq_rel) == 1) m_Left.notify_all();
  }

 private:
  std::atomic<int>& m_Left;
};

// wait also returns at once if the count has already moved on from v, say from 1000 to 990, so the
// value is loaded and tested again until it is zero.
void waitForZero(std::atomic<int>& left) {
  for (int v = left.load(std::memory_order_acquire); v != 0; v = left.load(std::memory_order_acquire))
    left.wait(v, std::memory_order_acquire);
}

thr_ThreadPool& pool() {
  // The initializer runs once, so the pool benchmarks share one set of kWorkers threads instead of
  // adding more at each call.
  static thr_ThreadPool* made = [] {
    thr_GlobalLock::Instance();
    thr_ThreadPool& p = thr_ThreadPool::Instance();
    p.AddThreads(kWorkers, thr_ThreadPool::e_general);
    return &p;
  }();
  return *made;
}

// The reference: one locked queue, workers woken by a condition variable.
class CondVarQueue {
 public:
  CondVarQueue() {
    for (int i = 0; i < kWorkers; ++i)
      m_Threads.emplace_back([this, i] {
        for (;;) {
          thr_ThreadTask* task;
          {
            std::unique_lock<std::mutex> held(m_Lock);
            // The predicate covers spurious wakeups and tasks queued before this worker began to
            // wait.
            m_Ready.wait(held, [this] { return m_Stop || !m_Tasks.empty(); });
            // An empty queue here implies m_Stop, so tasks still queued at shutdown are run before
            // the workers leave.
            if (m_Tasks.empty()) return;
            task = m_Tasks.front();
            m_Tasks.pop_front();
          }
          // Runs without the lock, so that tasks can overlap and Push is not held up. The queue
          // owns what was pushed and deletes it afterwards.
          task->Run(i);
          delete task;
        }
      });
  }
  ~CondVarQueue() {
    {
      std::lock_guard<std::mutex> held(m_Lock);
      // Set under the lock, so a worker cannot test the predicate, miss the change and then sleep
      // through the notification.
      m_Stop = true;
    }
    m_Ready.notify_all();
    for (auto& thread : m_Threads) thread.join();
  }
  void Push(thr_ThreadTask* task) {
    {
      std::lock_guard<std::mutex> held(m_Lock);
      m_Tasks.push_back(task);
    }
    m_Ready.notify_one();
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Ready;
  std::deque<thr_ThreadTask*> m_Tasks;
  bool m_Stop = false;
  std::vector<std::thread> m_Threads;
};

CondVarQueue& queue() {
  // Never deleted, so the destructor does not run and the workers wait until the process ends.
  static CondVarQueue* made = new CondVarQueue;
  return *made;
}

void BM_PoolThroughput(benchmark::State& state) {
  thr_ThreadPool& p = pool();
  for (auto _ : state) {
    std::atomic<int> left{kBatch};
    for (int i = 0; i < kBatch; ++i) p.RunTask(new CountDownTask(left), false, 0);
    waitForZero(left);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
// The work happens on other threads, so wall time is used; the CPU time of the submitting thread
// would leave most of it out.
BENCHMARK(BM_PoolThroughput)->UseRealTime();

void BM_CondVarQueueThroughput(benchmark::State& state) {
  CondVarQueue& q = queue();
  for (auto _ : state) {
    std::atomic<int> left{kBatch};
    for (int i = 0; i < kBatch; ++i) q.Push(new CountDownTask(left));
    waitForZero(left);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CondVarQueueThroughput)->UseRealTime();

// One task at a time: hand over, wait until it has run.
void BM_PoolHandOffLatency(benchmark::State& state) {
  thr_ThreadPool& p = pool();
  for (auto _ : state) {
    std::atomic<int> left{1};
    p.RunTask(new CountDownTask(left), false, 0);
    waitForZero(left);
  }
}
BENCHMARK(BM_PoolHandOffLatency)->UseRealTime();

void BM_CondVarQueueHandOffLatency(benchmark::State& state) {
  CondVarQueue& q = queue();
  for (auto _ : state) {
    std::atomic<int> left{1};
    q.Push(new CountDownTask(left));
    waitForZero(left);
  }
}
BENCHMARK(BM_CondVarQueueHandOffLatency)->UseRealTime();

void BM_ThrMutexLockUnlock(benchmark::State& state) {
  thr_Mutex mutex(0);
  for (auto _ : state) {
    mutex.Lock();
    mutex.Unlock();
  }
}
BENCHMARK(BM_ThrMutexLockUnlock);

void BM_RecursiveMutexLockUnlock(benchmark::State& state) {
  std::recursive_mutex mutex;
  for (auto _ : state) {
    mutex.lock();
    mutex.unlock();
  }
}
BENCHMARK(BM_RecursiveMutexLockUnlock);

}  // namespace

BENCHMARK_MAIN();
