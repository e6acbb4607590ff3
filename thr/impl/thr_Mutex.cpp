/*
 * Pairs a mutex with a held flag, so that TryLock can fail early without trying the mutex.
 */
#include "thr/thr_Mutex.h"

thr_Mutex::thr_Mutex(unsigned int initial) : m_Locked(static_cast<int>(initial)) {}

thr_Mutex::~thr_Mutex() = default;

void thr_Mutex::Lock() {
  m_Section.lock();
  m_Locked.store(1, std::memory_order_relaxed);
}

void thr_Mutex::Unlock() {
  // Cleared before the unlock, so it cannot overwrite the next holder's 1.
  m_Locked.store(0, std::memory_order_relaxed);
  m_Section.unlock();
}

int thr_Mutex::TryLock() {
  if (m_Locked.load(std::memory_order_relaxed) != 0) return 0;
  if (!m_Section.try_lock()) return 0;
  m_Locked.store(1, std::memory_order_relaxed);
  return 1;
}
