#ifndef UTL_UTL_IOTRACKER_CONTAINER_H
#define UTL_UTL_IOTRACKER_CONTAINER_H

#include "thr/thr_GlobalSingleton.h"
#include "typ/plintor_api.h"
#include "utl/utl_IOTracker.h"

class utl_IOTracker_Container;
extern template class thr_GlobalSingletonBase<utl_IOTracker_Container>;
extern template class thr_GlobalSingleton<utl_IOTracker_Container>;

// Holds the process's I/O tracker: one when "FNR_IO_TRACK" reads as a
// number of at least 1 at the holder's creation, none otherwise. utl_finalize
// destroys the holder and with it the tracker.
class PLINTOR_API utl_IOTracker_Container : public thr_GlobalSingleton<utl_IOTracker_Container> {
 public:
  // The tracker, or null when tracking is off.
  utl_IOTracker* GetIOTracker() const { return m_IOTracker; }

 private:
  friend class thr_GlobalSingleton<utl_IOTracker_Container>;
  friend class thr_GlobalSingletonBase<utl_IOTracker_Container>;
  utl_IOTracker_Container();
  ~utl_IOTracker_Container();
  utl_IOTracker_Container(utl_IOTracker_Container const&) = delete;
  utl_IOTracker_Container& operator=(utl_IOTracker_Container const&) = delete;

  utl_IOTracker* m_IOTracker;
};

#endif
