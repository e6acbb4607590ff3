#ifndef THR_THR_GLOBALLOCK_H
#define THR_THR_GLOBALLOCK_H

#include "thr/omi_Singleton.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// The process-wide lock around the creation and destruction of each global
// singleton's own mutex and around the thread-local slots of the per-thread
// singletons with their live counts. Nothing is waited for while it is held.
class PLINTOR_API THR_CAPABILITY("mutex") thr_GlobalLock : public omi_Singleton<thr_GlobalLock>, public mem_AllocationOperators {
 public:
  void Lock() THR_ACQUIRE() THR_NO_THREAD_SAFETY_ANALYSIS;
  void Unlock() THR_RELEASE() THR_NO_THREAD_SAFETY_ANALYSIS;

 private:
  friend class omi_Singleton<thr_GlobalLock>;
  friend class omi_SingletonBase<thr_GlobalLock>;
  thr_GlobalLock();
  ~thr_GlobalLock();

  thr_Mutex* m_Mutex;
};

extern template class omi_SingletonBase<thr_GlobalLock>;
extern template class omi_Singleton<thr_GlobalLock>;

#endif
