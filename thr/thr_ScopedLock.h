#ifndef THR_THR_SCOPEDLOCK_H
#define THR_THR_SCOPEDLOCK_H

#include "thr/thr_ThreadSafety.h"

// Holds a lock of the threads facility (thr_Mutex, thr_GlobalLock,
// thr_PoolLock, thr_CondVar: anything with Lock and Unlock) from its
// construction to the end of the scope, also when the scope is left by an
// exception. Unlock gives the lock back early, where a scope releases it
// before taking or freeing something else; the destructor then does nothing.
template <class L>
class THR_SCOPED_CAPABILITY thr_ScopedLock {
 public:
  explicit thr_ScopedLock(L& lock) THR_ACQUIRE(lock) : m_Lock(&lock) { lock.Lock(); }
  ~thr_ScopedLock() THR_RELEASE() {
    if (m_Lock) m_Lock->Unlock();
  }
  thr_ScopedLock(thr_ScopedLock const&) = delete;
  thr_ScopedLock& operator=(thr_ScopedLock const&) = delete;

  // Called once at most.
  void Unlock() THR_RELEASE() {
    m_Lock->Unlock();
    m_Lock = nullptr;
  }

 private:
  // Null once given back.
  L* m_Lock;
};

#endif
