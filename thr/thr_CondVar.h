#ifndef THR_THR_CONDVAR_H
#define THR_THR_CONDVAR_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A lock and a pulsed event. Signal wakes the threads waiting at that moment
// and no others; a pulse with nobody waiting is lost. Waiters: Lock, test the
// guarded state, WaitForSignal, Unlock. Signallers: Lock, change the state,
// Signal, Unlock. Releasing the lock and starting the wait are one step.
class PLINTOR_API THR_CAPABILITY("mutex") thr_CondVar : public mem_AllocationOperators {
 public:
  thr_CondVar();
  ~thr_CondVar();
  thr_CondVar(thr_CondVar const&) = delete;
  thr_CondVar& operator=(thr_CondVar const&) = delete;

  void Lock() THR_ACQUIRE() THR_NO_THREAD_SAFETY_ANALYSIS;
  void Unlock() THR_RELEASE() THR_NO_THREAD_SAFETY_ANALYSIS;
  // Called with the lock held; returns with it held again, after a pulse or
  // once seconds have passed (seconds <= 0: no limit). The caller is not told
  // which.
  void WaitForSignal(int seconds) THR_REQUIRES(this);
  // Callable with or without the lock.
  void Signal();

 private:
  friend class thr_ThreadPool;
  // Waits for a pulse at most milliseconds (< 0: no limit); lock held.
  void WaitForSignalMilliseconds(int64_t milliseconds) THR_REQUIRES(this);

  std::mutex m_Lock;
  std::condition_variable m_Event;
  // Pulses so far; guarded by m_Lock.
  uint64_t m_Pulses;
  // The thread holding m_Lock, so that Signal knows whether to take it.
  std::atomic<std::thread::id> m_Owner;
};

// A manual-reset event: once signalled, every wait returns at once until
// ResetSignal.
class PLINTOR_API thr_EliCondVar : public mem_AllocationOperators {
 public:
  thr_EliCondVar();
  ~thr_EliCondVar();
  thr_EliCondVar(thr_EliCondVar const&) = delete;
  thr_EliCondVar& operator=(thr_EliCondVar const&) = delete;

  // Waits until signalled or seconds have passed (seconds <= 0: no limit).
  void WaitForSignal(int seconds);
  void Signal();
  void ResetSignal();

 private:
  std::mutex m_Lock;
  std::condition_variable m_Event;
  bool m_Set;
};

#endif
