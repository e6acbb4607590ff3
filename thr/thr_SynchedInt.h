#ifndef THR_THR_SYNCHEDINT_H
#define THR_THR_SYNCHEDINT_H

#include <atomic>

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// An integer shared between threads without a lock. What a thread wrote
// before SetValue is visible to a thread that has seen the new value through
// GetValue or WaitForValue. WaitForValue spins and makes no system call.
class PLINTOR_API thr_SynchedInt : public mem_AllocationOperators {
 public:
  explicit thr_SynchedInt(int value);
  ~thr_SynchedInt();

  int GetValue() const;
  void SetValue(int value);
  // Returns once the value equals value; at once when it already does.
  void WaitForValue(int value) const;

 private:
  std::atomic<int> m_Value;
};

#endif
