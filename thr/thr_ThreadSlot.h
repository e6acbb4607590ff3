#ifndef THR_THR_THREADSLOT_H
#define THR_THR_THREADSLOT_H

#include <atomic>
#include <cstdint>

#include "typ/plintor_api.h"

// A thread-local storage slot: one pointer per thread, null until set. It
// has no destructor for the threads' values: they are cleaned up by explicit
// calls only. Allocate and Free are called under thr_GlobalLock.
class PLINTOR_API thr_ThreadSlot {
 public:
  constexpr thr_ThreadSlot() : m_Key(0), m_Index(-1) {}

  // False when the system has no slot left; the slot then stays free.
  bool Allocate();
  void Free();
  // The slot's index, -1 while it is free.
  int Index() const { return m_Index.load(std::memory_order_acquire); }
  // The calling thread's value; null while the slot is free.
  void* GetValue() const;
  // Sets the calling thread's value; ignored while the slot is free.
  void SetValue(void* value) const;

 private:
  std::atomic<uint32_t> m_Key;
  std::atomic<int> m_Index;
};

#endif
