#ifndef THR_THR_MUTEX_H
#define THR_THR_MUTEX_H

#include <atomic>
#include <mutex>

#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A recursive lock plus a locked flag. The holder may lock again; the first
// Unlock clears the flag. TryLock fails while the flag is set, also for the
// holder, and when the lock cannot be taken at once. Heap mutexes come from
// the small-object allocator.
class PLINTOR_API THR_CAPABILITY("mutex") thr_Mutex : public mem_AllocationOperatorsTiny {
 public:
  // A non-zero initial flag makes TryLock fail until Lock and Unlock have run.
  explicit thr_Mutex(unsigned int initial);
  ~thr_Mutex();
  thr_Mutex(thr_Mutex const&) = delete;
  thr_Mutex& operator=(thr_Mutex const&) = delete;

  void Lock() THR_ACQUIRE() THR_NO_THREAD_SAFETY_ANALYSIS;
  void Unlock() THR_RELEASE() THR_NO_THREAD_SAFETY_ANALYSIS;
  // 1 when the mutex was taken, else 0.
  int TryLock() THR_TRY_ACQUIRE(1) THR_NO_THREAD_SAFETY_ANALYSIS;

 private:
  std::atomic<int> m_Locked;
  std::recursive_mutex m_Section;
};

#endif
