#ifndef THR_THR_THREADPOOL_H
#define THR_THR_THREADPOOL_H

#include <atomic>
#include <mutex>
#include <thread>

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadTask.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class thr_PoolSlot;

class PLINTOR_API thr_ThreadPoolData {
 public:
  ~thr_ThreadPoolData();
};

// The library's pool of worker threads, a table of at most 1024 slots. A
// worker runs one task at a time, deletes it and goes idle: it watches its
// slot for a few microseconds, then blocks until a task, a change of its
// slot's state or the pool's end wakes it.
//
// Slot states: 0 idle, 1 task handed over, 2 terminate requested, 3 exited.
class PLINTOR_API thr_ThreadPool : public thr_GlobalSingleton<thr_ThreadPool>, public mem_AllocationOperators {
 public:
  // Passed to AddThreads; the pool does not use it.
  enum e_threadType { e_general = 0, e_timed = 1 };

  static constexpr int s_MaxThreads = 1024;

  // Starts count workers in the slots above the current count. Past 1024
  // workers only what fits is started, and the error stream says so.
  void AddThreads(int count, e_threadType type);
  // Hands the task to an idle worker. tries < 1: retry until one is idle.
  // False when no worker became idle within the tries, or task is null; the
  // task then stays the caller's. With keep set, the pool's end neither
  // waits for nor stops the worker.
  bool RunTask(thr_ThreadTask* task, bool keep, int tries);
  // Marks slot index as terminating (unless index is -1), then finalises the
  // calling thread's per-thread objects.
  void TerminateThread(int index);
  // Marks slot index as exited, then ends the process with code when called
  // on the thread that created the pool, else the calling thread only.
  [[noreturn]] void ExitThread(int index, int code);
  void SetErrorCondition(bool error);
  // Suspend every worker, or every one but slot index, until resumed. A
  // suspended worker stops wherever it is, possibly holding a lock. The
  // calling thread is never suspended.
  void SuspendThreads();
  void SuspendAllOtherThreads(int index);
  void ResumeThreads();
  void ResumeAllOtherThreads(int index);

  bool GetErrorCondition() const { return m_ErrorCondition.load(std::memory_order_acquire); }
  // False after a suspend operation, true after a resume and at creation.
  bool GetResumed() const { return m_Resumed.load(std::memory_order_acquire); }
  // -1 for an index outside the table.
  int GetThreadState(int index) const;
  // The task handed to slot index and not yet finished, or null.
  thr_ThreadTask* GetThreadTask(int index) const;

 private:
  friend class thr_GlobalSingleton<thr_ThreadPool>;
  friend class thr_GlobalSingletonBase<thr_ThreadPool>;
  thr_ThreadPool();
  ~thr_ThreadPool();

  static void WorkerMain(void* slot);
  void Suspend(int except);
  void Resume(int except);
  thr_PoolSlot* Slot(int index) const;

  std::atomic<int> m_Count;
  // Guards the error condition and the adding of workers.
  thr_Mutex m_PoolMutex;
  std::atomic<bool> m_ErrorCondition;
  thr_PoolSlot* m_Slots[s_MaxThreads];
  std::atomic<bool> m_Resumed;
  std::mutex m_SuspendLock;
  std::thread::id m_CreatingThread;
};

extern template class thr_GlobalSingletonBase<thr_ThreadPool>;
extern template class thr_GlobalSingleton<thr_ThreadPool>;

// Reports an error from a thread. A non-zero status sets the pool's error
// condition and ends the process with that exit code. Status 0 destroys the
// pool; then a thread outside the pool ends the process with exit code 0,
// and a pool worker marks its slot as terminating and finalises its
// per-thread objects.
PLINTOR_API void thr_ErrorInThread(int status);

// Kept for callers; they do nothing.
PLINTOR_API void thr_installSignalHandler(bool, bool);
PLINTOR_API void thr_maskSuspendSignalsInThread(int);

#endif
