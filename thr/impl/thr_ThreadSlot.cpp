/*
 * Wraps a platform thread-local slot whose index doubles as the allocated mark: while it is
 * negative, reads give null and writes are dropped.
 */
#include "thr/thr_ThreadSlot.h"

#include "plat/plat_Thread.h"

bool thr_ThreadSlot::Allocate() {
  uint32_t key;
  if (!plat_allocateThreadSlot(&key)) return false;
  m_Key.store(key, std::memory_order_relaxed);
  // Stored after the key, so a thread that acquires this index also sees the key.
  m_Index.store(static_cast<int>(key), std::memory_order_release);
  return true;
}

void thr_ThreadSlot::Free() {
  if (Index() < 0) return;
  m_Index.store(-1, std::memory_order_release);
  plat_freeThreadSlot(m_Key.load(std::memory_order_relaxed));
}

void* thr_ThreadSlot::GetValue() const {
  if (Index() < 0) return nullptr;
  return plat_getThreadSlotValue(m_Key.load(std::memory_order_relaxed));
}

void thr_ThreadSlot::SetValue(void* value) const {
  if (Index() < 0) return;
  plat_setThreadSlotValue(m_Key.load(std::memory_order_relaxed), value);
}
