#include "utl/utl_IOTracker_TimedOutTask.h"

#include "typ/aio_StreamShortcuts.h"
#include "utl/utl_HostQueries.h"
#include "utl/utl_IOTracker_Lvl0.h"
#include "vessik/aio_cerr.h"

utl_IOTracker_TimedOutTask::utl_IOTracker_TimedOutTask(utl_IOTracker* tracker, unsigned int milliseconds)
    : m_Tracker(tracker), m_Milliseconds(milliseconds) {}

utl_IOTracker_TimedOutTask::~utl_IOTracker_TimedOutTask() = default;

void utl_IOTracker_TimedOutTask::Run(int) {
  // The library's own tracker wakes the task at the stop; another one is
  // polled once per interval.
  auto* own = dynamic_cast<utl_IOTracker_Lvl0*>(m_Tracker);
  while (!m_Tracker->IsStopRequested()) {
    if (own) {
      if (own->WaitForStop(m_Milliseconds)) break;
    } else {
      utl_sleep(m_Milliseconds);
    }
    m_Tracker->TimePoint();
  }
  aio_cerr << "Completed TimedOutTask\n";
  aio_cerr.flush();
  m_Tracker->SetTaskDone();
}
