// Persistent identities against std::shared_ptr<int>: creating and
// dropping one, copying one, and dropping a batch on another thread.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cls/cls_Uid.h"
#include "thr/thr_GlobalLock.h"

namespace {

// Each benchmark on cls_Uid has a twin doing the same with std::shared_ptr<int>. For the
// cross-thread pair, Dropper keeps a worker thread that destroys a batch made on the calling
// thread. Drop swaps the batch in, sets m_Full and blocks until Run has cleared it, so the two
// threads take turns under one mutex and the round trip is part of the time.
int const kBatch = 1024;

void BM_UidCreateRelease(benchmark::State& state) {
  for (auto _ : state) {
    cls_Uid u;
    benchmark::DoNotOptimize(u.GetEntry());
  }
}
BENCHMARK(BM_UidCreateRelease);

void BM_SharedPtrCreateRelease(benchmark::State& state) {
  for (auto _ : state) {
    auto p = std::make_shared<int>(0);
    benchmark::DoNotOptimize(p.get());
  }
}
BENCHMARK(BM_SharedPtrCreateRelease);

void BM_UidCopy(benchmark::State& state) {
  cls_Uid u;
  for (auto _ : state) {
    cls_Uid c(u);
    benchmark::DoNotOptimize(c.GetEntry());
  }
}
BENCHMARK(BM_UidCopy);

void BM_SharedPtrCopy(benchmark::State& state) {
  auto p = std::make_shared<int>(0);
  for (auto _ : state) {
    // p holds a reference throughout, so the count goes from 1 to 2 and back and the int is never
    // freed in the loop.
    std::shared_ptr<int> c(p);
    benchmark::DoNotOptimize(c.get());
  }
}
BENCHMARK(BM_SharedPtrCopy);

// A thread that drops the batches it is handed.
template <class T>
class Dropper {
 public:
  Dropper() : m_Thread([this] { Run(); }) {}
  ~Dropper() {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
  }
  // Hands the batch over and waits until it is dropped.
  void Drop(std::vector<T>& batch) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The caller gets back the vector emptied last time, with its capacity, so after two batches
    // reserve finds the room already there.
    m_Batch.swap(batch);
    m_Full = true;
    m_Wake.notify_all();
    m_Wake.wait(lock, [this] { return !m_Full; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
      m_Wake.wait(lock, [this] { return m_Full || m_Stop; });
      // No batch is left waiting here, as Drop returns only once its batch is cleared.
      if (m_Stop) return;
      m_Batch.clear();
      m_Full = false;
      m_Wake.notify_all();
    }
  }

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::vector<T> m_Batch;
  bool m_Full = false;
  bool m_Stop = false;
  // Declared last so that the mutex, the condition variable and the flags exist before the thread
  // starts to use them.
  std::thread m_Thread;
};

void BM_UidReleasedOnAnotherThread(benchmark::State& state) {
  // Called before the worker starts and outside the timed loop, so any first-use cost stays out of
  // the figure.
  thr_GlobalLock::Instance();
  Dropper<cls_Uid> dropper;
  std::vector<cls_Uid> batch;
  for (auto _ : state) {
    batch.reserve(kBatch);
    for (int i = 0; i < kBatch; ++i) batch.emplace_back();
    dropper.Drop(batch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_UidReleasedOnAnotherThread);

void BM_SharedPtrReleasedOnAnotherThread(benchmark::State& state) {
  Dropper<std::shared_ptr<int>> dropper;
  std::vector<std::shared_ptr<int>> batch;
  for (auto _ : state) {
    batch.reserve(kBatch);
    for (int i = 0; i < kBatch; ++i) batch.push_back(std::make_shared<int>(i));
    dropper.Drop(batch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SharedPtrReleasedOnAnotherThread);

}  // namespace

BENCHMARK_MAIN();
