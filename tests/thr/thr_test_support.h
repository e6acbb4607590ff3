#ifndef TESTS_THR_THR_TEST_SUPPORT_H
#define TESTS_THR_THR_TEST_SUPPORT_H

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "thr/thr_ThreadPool.h"
#include "thr/thr_ThreadTask.h"

// A task running a function, counting its deletion.
class FunctionTask : public thr_ThreadTask {
 public:
  explicit FunctionTask(std::function<void(int)> run, std::atomic<int>* deleted = nullptr)
      : m_Run(std::move(run)), m_Deleted(deleted) {}
  ~FunctionTask() override {
    if (m_Deleted) {
      m_Deleted->fetch_add(1);
      m_Deleted->notify_all();
    }
  }
  void Run(int workerIndex) override { m_Run(workerIndex); }

 private:
  std::function<void(int)> m_Run;
  std::atomic<int>* m_Deleted;
};

// Polls the condition until it holds; false once the limit has passed, so a
// fault fails the test instead of hanging it.
inline bool eventually(std::function<bool()> const& condition, int limitSeconds = 20) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// A one-shot gate the tasks wait at.
class Gate {
 public:
  void Open() {
    m_Open.store(true);
    m_Open.notify_all();
  }
  void Wait() const { m_Open.wait(false); }

 private:
  std::atomic<bool> m_Open{false};
};

#endif
