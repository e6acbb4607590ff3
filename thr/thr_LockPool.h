#ifndef THR_THR_LOCKPOOL_H
#define THR_THR_LOCKPOOL_H

#include "thr/omi_Singleton.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A numbered lock handed out by thr_LockPool.
class PLINTOR_API THR_CAPABILITY("mutex") thr_PoolLock : public mem_AllocationOperators {
 public:
  explicit thr_PoolLock(int number);
  ~thr_PoolLock();
  thr_PoolLock(thr_PoolLock const&) = delete;
  thr_PoolLock& operator=(thr_PoolLock const&) = delete;

  void Lock() THR_ACQUIRE() THR_NO_THREAD_SAFETY_ANALYSIS;
  void Unlock() THR_RELEASE() THR_NO_THREAD_SAFETY_ANALYSIS;
  // Its index in the pool.
  int GetNumber() const { return m_Number; }

 private:
  int m_Number;
  thr_Mutex* m_Mutex;
};

// A pool of numbered locks that only grows, ten at a time. GetLock hands out
// the lowest-numbered free lock; the locks are never destroyed, so a lock
// stays usable for as long as the process runs.
class PLINTOR_API thr_LockPool : public omi_Singleton<thr_LockPool>, public mem_AllocationOperators {
 public:
  thr_PoolLock* GetLock();
  // A lock that is not in use is ignored.
  void ReleaseLock(thr_PoolLock* lock);

 private:
  friend class omi_Singleton<thr_LockPool>;
  friend class omi_SingletonBase<thr_LockPool>;
  thr_LockPool();
  // Does nothing: the locks, the tables and the mutex stay.
  ~thr_LockPool();

  int m_Size THR_GUARDED_BY(m_Mutex);
  int m_InUse THR_GUARDED_BY(m_Mutex);
  thr_PoolLock** m_Locks THR_GUARDED_BY(m_Mutex);
  unsigned char* m_InUseMarks THR_GUARDED_BY(m_Mutex);
  thr_Mutex* m_Mutex;
};

extern template class omi_SingletonBase<thr_LockPool>;
extern template class omi_Singleton<thr_LockPool>;

#endif
