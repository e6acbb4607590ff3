#ifndef THR_THR_BARRIER_H
#define THR_THR_BARRIER_H

#include <atomic>

#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A spinning barrier for a fixed number of threads. It makes no system call
// while it waits, and once per million spins looks at the thread pool's error
// condition: when it is set, a pool worker finalises its per-thread objects
// and ends its own thread, and any other thread ends the process with exit
// code 1.
class PLINTOR_API thr_Barrier : public mem_AllocationOperators {
 public:
  thr_Barrier();
  // Waits until the barrier is not releasing.
  ~thr_Barrier();
  thr_Barrier(thr_Barrier const&) = delete;
  thr_Barrier& operator=(thr_Barrier const&) = delete;

  // Returns once count threads have called it in this cycle; at once when
  // count is 0 or 1.
  void BarrierSync(unsigned int count);

 private:
  static void CheckError();

  thr_Mutex m_Mutex;
  // Guarded by m_Mutex.
  int m_Arrived THR_GUARDED_BY(m_Mutex);
  // Written under m_Mutex, read by the spinning threads.
  std::atomic<int> m_Releasing;
};

#endif
