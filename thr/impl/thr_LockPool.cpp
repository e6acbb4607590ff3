/*
 * Hands out numbered locks from a table that grows by ten when every lock is in use. Two parallel
 * arrays, indexed by a lock's number, hold the locks and their in-use marks, and the pool's own
 * mutex guards both. A released lock stays in the table and is handed out again, lowest free
 * number first.
 */
#include "thr/thr_LockPool.h"

#include <cstring>

#include "thr/thr_ScopedLock.h"

template class omi_SingletonBase<thr_LockPool>;
template class omi_Singleton<thr_LockPool>;

namespace {

int const kGrowth = 10;

}  // namespace

thr_PoolLock::thr_PoolLock(int number) : m_Number(number), m_Mutex(new thr_Mutex(0)) {}

thr_PoolLock::~thr_PoolLock() { delete m_Mutex; }

void thr_PoolLock::Lock() { m_Mutex->Lock(); }

void thr_PoolLock::Unlock() { m_Mutex->Unlock(); }

thr_LockPool::thr_LockPool()
    : m_Size(0), m_InUse(0), m_Locks(nullptr), m_InUseMarks(nullptr), m_Mutex(new thr_Mutex(0)) {}

thr_LockPool::~thr_LockPool() {}

thr_PoolLock* thr_LockPool::GetLock() {
  thr_ScopedLock<thr_Mutex> const held(*m_Mutex);
  if (m_InUse >= m_Size) {
    int const size = m_Size + kGrowth;
    thr_PoolLock** locks = nullptr;
    unsigned char* marks = nullptr;
    // Tracks how far creation got. With m_Size 10, if making lock 13 throws, the handler deletes
    // 10 to 12 and leaves the old table as it was.
    int made = m_Size;
    try {
      locks = static_cast<thr_PoolLock**>(mem_OperatorNewThrowBuiltin(size * sizeof(thr_PoolLock*)));
      marks = static_cast<unsigned char*>(mem_OperatorNewThrowBuiltin(size));
      for (; made < size; ++made) locks[made] = new thr_PoolLock(made);
    } catch (...) {
      if (locks)
        for (int i = m_Size; i < made; ++i) delete locks[i];
      mem_Free(locks);
      mem_Free(marks);
      throw;
    }
    if (m_Size) {
      // Only the pointers move, so locks already handed out keep their addresses.
      std::memcpy(locks, m_Locks, m_Size * sizeof(thr_PoolLock*));
      std::memcpy(marks, m_InUseMarks, m_Size);
    }
    std::memset(marks + m_Size, 0, kGrowth);
    mem_Free(m_Locks);
    mem_Free(m_InUseMarks);
    m_Locks = locks;
    m_InUseMarks = marks;
    m_Size = size;
  }
  // The search must succeed: m_InUse is below m_Size here, so at least one mark is clear.
  int found = -1;
  for (int i = 0; i < m_Size && found < 0; ++i)
    if (!m_InUseMarks[i]) found = i;
  m_InUseMarks[found] = 1;
  ++m_InUse;
  return m_Locks[found];
}

void thr_LockPool::ReleaseLock(thr_PoolLock* lock) {
  thr_ScopedLock<thr_Mutex> const held(*m_Mutex);
  // A lock not in use (released twice, or not from this pool) is ignored, so
  // that the number in use always equals the number of marks set.
  int const number = lock ? lock->GetNumber() : -1;
  if (number >= 0 && number < m_Size && m_Locks[number] == lock && m_InUseMarks[number]) {
    m_InUseMarks[number] = 0;
    --m_InUse;
  }
}
