#ifndef UTL_UTL_IOTRACKER_TIMEDOUTTASK_H
#define UTL_UTL_IOTRACKER_TIMEDOUTTASK_H

#include "thr/thr_ThreadTask.h"
#include "typ/plintor_api.h"
#include "utl/utl_IOTracker.h"

// The pool task that writes the tracker's time points: every interval a
// line, until the tracker asks it to stop; then it says so on the error
// stream and reports itself done.
class PLINTOR_API utl_IOTracker_TimedOutTask : public thr_ThreadTask {
 public:
  utl_IOTracker_TimedOutTask(utl_IOTracker* tracker, unsigned int milliseconds);
  ~utl_IOTracker_TimedOutTask() override;
  void Run(int workerIndex) override;

 private:
  utl_IOTracker* m_Tracker;
  unsigned int m_Milliseconds;
};

#endif
