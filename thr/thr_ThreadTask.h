#ifndef THR_THR_THREADTASK_H
#define THR_THR_THREADTASK_H

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A unit of work for thr_ThreadPool. Created with new and handed over for
// good: the worker calls Run with its index, then deletes the task.
class PLINTOR_API thr_ThreadTask : public mem_AllocationOperators {
 public:
  virtual ~thr_ThreadTask();
  virtual void Run(int workerIndex) = 0;
};

#endif
