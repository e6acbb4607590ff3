#ifndef THR_THR_THREADID_H
#define THR_THR_THREADID_H

#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// The calling thread's number: -1 outside the thread pool, the worker's
// index + 1 on a pool worker. Destroyed first when a thread is finalised.
class PLINTOR_API thr_ThreadId : public thr_ThreadSingleton<thr_ThreadId>, public mem_AllocationOperators {
 public:
  int GetId() const { return m_Id; }
  // Written only by the thread itself.
  void SetId(int id) { m_Id = id; }

 private:
  friend class thr_ThreadSingleton<thr_ThreadId>;
  friend class thr_ThreadSingletonBase<thr_ThreadId>;
  thr_ThreadId();
  ~thr_ThreadId();

  int m_Id;
};

extern template class thr_ThreadSingletonBase<thr_ThreadId>;
extern template class thr_ThreadSingleton<thr_ThreadId>;

#endif
