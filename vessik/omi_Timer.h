#ifndef VESSIK_OMI_TIMER_H
#define VESSIK_OMI_TIMER_H

#include <chrono>

#include "vessik/vessik_api.h"

// A stopwatch over the monotonic clock. It adds up the spans between each
// Start and the following Stop; a fresh timer is stopped at 0.
class VESSIK_API omi_Timer {
 public:
  omi_Timer();

  // Stopped, at 0.
  void Reset();
  // Starts a span; a running timer keeps running.
  void Start();
  // Ends the running span; a stopped timer stays as it is.
  void Stop();
  // Seconds added up so far, the running span included.
  double GetElapsedTime() const;

 private:
  std::chrono::steady_clock::duration m_Elapsed;
  std::chrono::steady_clock::time_point m_StartedAt;
  bool m_Running;
};

#endif
