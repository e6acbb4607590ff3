/*
 * Holds an int that one thread can publish and others read or spin on. The release store pairs
 * with the acquire loads, so a thread that sees the value also sees the writes made before it.
 */
#include "thr/thr_SynchedInt.h"

#include "thr/impl/thr_cpuRelax.h"
#include "thr/thr_MemoryBarrier.h"

thr_SynchedInt::thr_SynchedInt(int value) : m_Value(value) {}

thr_SynchedInt::~thr_SynchedInt() = default;

int thr_SynchedInt::GetValue() const {
  int const value = m_Value.load(std::memory_order_acquire);
  thr_MemoryBarrier();
  return value;
}

void thr_SynchedInt::SetValue(int value) {
  thr_WriteMemoryBarrier();
  m_Value.store(value, std::memory_order_release);
}

void thr_SynchedInt::WaitForValue(int value) const {
  while (m_Value.load(std::memory_order_acquire) != value) thr_cpuRelax();
  thr_MemoryBarrier();
}
